/*
 * Turns a run into replay files on disk. Store encodes the replay once and hands the same bytes to
 * Write, first under the fixed last name and then, for a finished run that beats the kept one,
 * under the name BestName gives for its mode and stage. Prune follows the writes and trims the
 * folder by file time. Write goes through a temporary file, so an earlier replay of the same name
 * survives a failed write.
 */
#include "app/ReplayLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace Frostline {

namespace fs = std::filesystem;

ReplayLibrary::ReplayLibrary(std::string dataDirectory) : dir_((fs::path(dataDirectory) / Folder).string()) {}

std::string ReplayLibrary::BestName(int mode, int stage) {
  return std::string(mode == 1 ? "best-bonus-" : "best-stage-") + std::to_string(stage) + ".replay";
}

bool ReplayLibrary::Better(const Core::ReplayOutcome& a, const Core::ReplayOutcome& b) {
  auto key = [](const Core::ReplayOutcome& o) {
    // Tuples compare left to right, so a later field counts only when the earlier ones tie: (true,
    // false, 3, 10) beats (true, false, 2, 50) on hearts, whatever the diamonds. An unfinished run
    // is (false, false, -1, -1).
    return std::make_tuple(o.finished && o.clear, o.finished && o.gold, o.finished ? o.hearts : -1,
                           o.finished ? o.diamonds : -1);
  };
  return key(a) > key(b);
}

bool ReplayLibrary::Write(const std::string& name, const std::vector<uint8_t>& bytes, std::string* error) {
  const fs::path to = fs::path(dir_) / name;
  const fs::path tmp = fs::path(dir_) / (name + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches an error that shows up only at
    // the last write, such as a full disk.
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      if (error) *error = "cannot write " + to.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, to, ec);  // a reader never sees half a file
  if (ec) {
    fs::remove(tmp, ec);
    if (error) *error = "cannot write " + to.string();
    return false;
  }
  return true;
}

std::vector<std::string> ReplayLibrary::Store(const Core::Replay& replay, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const std::vector<uint8_t> bytes = Core::ReplayFile::Encode(replay);
  std::vector<std::string> written;
  if (!Write(LastName, bytes, error)) return written;
  written.push_back(LastName);
  if (replay.outcome.finished) {
    const std::string best = BestName(replay.header.mode, replay.header.stage);
    bool beats = true;
    std::ifstream in(fs::path(dir_) / best, std::ios::binary);
    if (in) {
      const std::vector<uint8_t> kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const auto old = Core::ReplayFile::Decode(kept);
      // A kept replay that no longer reads (or is from another version) is replaced.
      beats = !old.ok || old.replay.header.programVersion != replay.header.programVersion ||
              old.replay.header.contentDigest != replay.header.contentDigest ||
              Better(replay.outcome, old.replay.outcome);
    }
    // If only this write fails, error is set but the list still holds the last name, so an empty
    // list is the sign that nothing was stored.
    if (beats && Write(best, bytes, error)) written.push_back(best);
  }
  Prune();
  return written;
}

void ReplayLibrary::Prune() {
  struct Entry {
    fs::file_time_type time;
    fs::path path;
  };
  std::vector<Entry> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".replay") {
      files.push_back({it->last_write_time(ec), it->path()});
    }
  }
  if (files.size() <= MaxFiles) return;
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
    return a.time != b.time ? a.time < b.time : a.path < b.path;
  });
  // With 35 files i runs from 0 to 2, so the three oldest are looked at; the last name is passed
  // over even when it is among them.
  for (size_t i = 0; i + MaxFiles < files.size(); ++i) {
    if (files[i].path.filename() != LastName) fs::remove(files[i].path, ec);
  }
}

}  // namespace Frostline
