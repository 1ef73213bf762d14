/*
 * Shows, exports, replaces and rolls back the save from the command line. The constructor
 * registers the jobs; after parsing, Run settles the content path and the data directory and calls
 * the one job that was chosen. Show and Export share ReadSaveJson. Import and Restore follow one
 * order: read and check the new data, move the current pair aside, then write through a
 * SaveManager, so refused input leaves the current save alone.
 */
#include "app/SaveCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/GameFile.h"
#include "game/core/SaveCipher.h"
#include "game/core/SaveSettings.h"
#include "game/core/SaveDataJson.h"
#include "game/core/SaveDataRanges.h"
#include "game/core/SaveManager.h"
#include "game/core/SavePairStore.h"

namespace Frostline {

using App::Manager::SaveManager;

namespace {

std::unique_ptr<SaveManager> OpenSave(const std::string& dataDir) {
  auto m = std::make_unique<SaveManager>();
  // The second directory lies inside the first, so a command given another --data-dir uses that
  // place for both.
  m->SetDirectories(dataDir, (std::filesystem::path(dataDir) / "internal").string());
  return m;
}

// The save's JSON, pretty-printed in file order; false with the reason on err.
bool ReadSaveJson(const std::string& dataDir, std::string& pretty, std::ostream& err) {
  SaveManager::Peek peek = OpenSave(dataDir)->PeekFiles();
  if (!peek.ok) {
    err << "frostline save: no readable save in " << dataDir << ": " << Engine::Printable(peek.error) << "\n";
    return false;
  }
  // The false turns exceptions off: bad text gives a discarded value, which is tested next.
  const auto j = nlohmann::ordered_json::parse(peek.json, nullptr, false);
  if (j.is_discarded()) {
    err << "frostline save: the save in " << dataDir << " holds text that is not JSON\n";
    return false;
  }
  // The replace handler puts U+FFFD where a string holds bytes that are not valid UTF-8; the
  // default handler would throw there.
  pretty = j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return true;
}

// Moves the save pair in `dataDir` (if any) into a new backup folder, named in `keptAs`; false,
// with the reason on `err`, when it cannot be moved (then nothing was changed).
bool MoveCurrentSaveAside(const std::string& dataDir, std::string& keptAs, std::ostream& err) {
  Core::SavePairStore store(Core::DiskFileOperations::Shared(), dataDir);
  // Runs before the existence checks, so they see the pair as Recover leaves it.
  store.Recover();
  // With neither file present there is nothing to keep, and keptAs stays empty, which the callers
  // read as "no backup made". A single file is enough to go on to the move.
  if (!Core::DiskFileOperations::Shared().Exists(store.GamePath()) &&
      !Core::DiskFileOperations::Shared().Exists(store.SystemPath()))
    return true;
  const auto moved = store.MoveToBackup(Core::SaveSystem::NewBackupName());
  if (!moved) {
    err << "frostline save: cannot move the current save in " << dataDir << " aside; nothing was changed\n";
    return false;
  }
  keptAs = *moved;
  return true;
}

// What a backup folder holds, in one line: "coins=120 levels=7", or why it cannot be read.
struct BackupSummary {
  // Set last, after every step has succeeded. While it is false, text holds the reason and data
  // may be empty or partly filled, so Restore tests it before using data.
  bool readable = false;
  std::string text;
  App::Manager::SaveData data;
};

// Takes the game file through three steps, a size-limited read, decoding and parsing the record,
// and stops at the first that fails with its reason in text. The system file of the pair is not
// looked at.
BackupSummary Summarize(const std::filesystem::path& folder) {
  BackupSummary s;
  auto bytes = Core::DiskFileOperations::Shared().ReadAll((folder / Core::SavePairStore::GameFileName).string(),
                                                          Core::GameFile::MaxFileSize);
  if (!bytes) {
    s.text = "no readable game.bin";
    return s;
  }
  // The key and IV come from the settings in the content directory, so the content path must be
  // set before this runs. Default settings stand in when none can be loaded.
  const Core::SaveSettings settings = Core::SaveSettings::Load(Engine::Application::contentPath()).value_or(
      Core::SaveSettings{});
  const Core::GameFile::DecodeResult decoded =
      Core::GameFile::Decode(*bytes, Core::SaveCipher(settings.AesKey, settings.AesIV));
  if (!decoded.ok) {
    s.text = "game.bin does not decode: " + Engine::Printable(decoded.error);
    return s;
  }
  const App::Manager::JsonReadResult r = App::Manager::SaveDataJson::Read(decoded.json, s.data);
  // Only a failed parse counts here. Issues and unknown members, which make Import refuse a file,
  // do not make a backup unreadable.
  if (!r.parsed) {
    s.text = "game.bin holds no save record: " + Engine::Printable(r.error);
    return s;
  }
  s.readable = true;
  s.text = "coins=" + std::to_string(s.data.Game.Coin) + " level=" + std::to_string(s.data.Game.StageDisplayNo) +
           " stages=" + std::to_string(s.data.Game.Stages.size());
  return s;
}

}  // namespace

SaveCommand::SaveCommand(CLI::App& app) {
  save_ = app.add_subcommand("save", "Show, export or import the save file");
  // Exactly one job per call, so Run can treat import as what remains once the other four are
  // ruled out.
  save_->require_subcommand(1);
  show_ = save_->add_subcommand("show", "Print the save's JSON");
  export_ = save_->add_subcommand("export", "Write the save's JSON to a file");
  import_ = save_->add_subcommand("import", "Check a JSON file against the save records and save it");
  backups_ = save_->add_subcommand("backups", "List the saves moved aside before a fresh start");
  restore_ = save_->add_subcommand("restore", "Make a listed backup the save again");
  // The program's own options (--content, --log) are accepted after the job too.
  save_->fallthrough();
  // The jobs all bind the same dataDir_, and those that take a name or file share file_. This
  // works because a single job is parsed per run.
  for (CLI::App* job : {show_, export_, import_, backups_, restore_}) {
    job->add_option("--data-dir", dataDir_,
                    "Directory of the save files (default: the game's data directory)");
    job->fallthrough();
  }
  restore_->add_option("NAME", file_, "Backup folder, as listed by `save backups`")->required();
  export_->add_option("FILE", file_, "File to write")->required();
  // ExistingFile is checked during parsing, so a wrong path is refused before Run is reached.
  import_->add_option("FILE", file_, "JSON file to read")->required()->check(CLI::ExistingFile);
}

bool SaveCommand::chosen() const { return save_->parsed(); }

int SaveCommand::Run(const Options& options, const char* argv0) {
  Engine::Log::SetForced(options.log);
  const std::string content =
      options.contentDir.empty() ? Engine::Application::DiscoverContentPath(argv0) : options.contentDir;
  if (content.empty() || !std::filesystem::is_directory(content)) {
    std::cerr << "frostline save: no content directory found; pass --content DIR\n";
    return 1;
  }
  // Must come before any job is called, because reading a backup loads its cipher settings from
  // this path.
  Engine::Application::SetContentPath(content);
  // The directory given to the job wins over the program's own option, and the platform's default
  // is used only when both are empty.
  std::string dir = !dataDir_.empty() ? dataDir_ : options.dataDir;
  if (dir.empty()) dir = Engine::Application::persistentDataPath();
  if (show_->parsed()) return Show(dir, std::cout, std::cerr);
  if (export_->parsed()) return Export(dir, file_, std::cout, std::cerr);
  if (backups_->parsed()) return Backups(dir, std::cout, std::cerr);
  if (restore_->parsed()) return Restore(dir, file_, std::cout, std::cerr);
  return Import(dir, file_, std::cout, std::cerr);
}

int SaveCommand::Show(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::string pretty;
  // Nothing is written to out unless the whole save was read, so a failed call leaves standard
  // output empty for a script that pipes it.
  if (!ReadSaveJson(dataDir, pretty, err)) return 1;
  out << pretty << "\n";
  return 0;
}

int SaveCommand::Export(const std::string& dataDir, const std::string& file, std::ostream& out,
                        std::ostream& err) {
  std::string pretty;
  // Read before the output file is opened: opening truncates it, so an unreadable save leaves an
  // existing file as it was.
  if (!ReadSaveJson(dataDir, pretty, err)) return 1;
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << pretty << "\n";
  // Closed before the test, so a failure in the final flush is reported too.
  f.close();
  if (!f) {
    err << "frostline save: cannot write " << file << "\n";
    return 1;
  }
  out << "exported the save in " << dataDir << " to " << file << "\n";
  return 0;
}

int SaveCommand::Import(const std::string& dataDir, const std::string& file, std::ostream& out,
                        std::ostream& err) {
  auto bytes = Core::DiskFileOperations::Shared().ReadAll(file, Core::GameFile::MaxFileSize);
  if (!bytes) {
    err << "frostline save: cannot read " << file << " (missing, unreadable or larger than 16 MiB)\n";
    return 1;
  }
  App::Manager::SaveData data;
  const App::Manager::JsonReadResult r = App::Manager::SaveDataJson::Read(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), data);
  if (!r.parsed) {
    err << "frostline save: " << file << " is not a save record: " << Engine::Printable(r.error) << "\n";
    return 1;
  }
  const std::vector<App::Manager::JsonIssue> ranges = App::Manager::SaveDataRanges::Check(data);
  // Stricter than parsing: a member with an issue, a member the records do not know or a value out
  // of range each stop the import. The three lists are printed together, so a hand-edited file can
  // be corrected in one go.
  if (!r.issues.empty() || !r.unknown.empty() || !ranges.empty()) {
    err << "frostline save: " << file << " does not fit the save records; nothing was written:\n";
    for (const auto& i : r.issues) err << "  " << Engine::Printable(i.path) << ": " << Engine::Printable(i.message) << "\n";
    for (const auto& i : ranges) err << "  " << Engine::Printable(i.path) << ": " << Engine::Printable(i.message) << "\n";
    for (const auto& i : r.unknown) err << "  " << Engine::Printable(i.path) << ": not a member of the save records\n";
    return 1;
  }
  // The save being replaced is kept as a backup: an import of the wrong file loses nothing.
  std::string keptAs;
  // Comes after all the checks, as this is the first step that changes the data directory.
  if (!MoveCurrentSaveAside(dataDir, keptAs, err)) return 1;
  auto save = OpenSave(dataDir);
  save->SetTellPlayer(false);  // the command reports a failure itself
  // data is moved from here and must not be read afterwards.
  save->SetSaveData(std::move(data));
  if (!save->Save()) {
    // By now the previous pair, if there was one, is in its backup folder, so the message names it
    // for the user to go back to.
    err << "frostline save: writing the save in " << dataDir << " failed: " << save->lastSaveError();
    if (!keptAs.empty()) err << "; the previous save is in " << keptAs;
    err << "\n";
    return 1;
  }
  out << "imported " << file << " into " << dataDir << "\n";
  if (!keptAs.empty()) out << "the save it replaced was kept in " << keptAs << "\n";
  return 0;
}

int SaveCommand::Backups(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::vector<std::string> names;
  std::error_code ec;
  // Passing ec makes a directory that cannot be opened give an empty loop instead of an exception;
  // the reason is examined after the loop.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
    const std::string name = entry.path().filename().string();
    // With position 0, rfind can match only at the very start, which makes this a prefix test.
    if (entry.is_directory() && name.rfind(Core::SaveSystem::BackupPrefix, 0) == 0) names.push_back(name);
  }
  // A data directory that does not exist yet just has no backups, so that case falls through to
  // the "no backups" line and exit code 0.
  if (ec && ec != std::errc::no_such_file_or_directory) {
    err << "frostline save: cannot list " << dataDir << ": " << ec.message() << "\n";
    return 1;
  }
  // Directory iteration has no defined order; sorting keeps the listing the same from call to
  // call.
  std::sort(names.begin(), names.end());
  if (names.empty()) out << "no backups in " << dataDir << "\n";
  for (const std::string& name : names) {
    // An unreadable backup is listed as well, with the reason in place of the numbers, and does
    // not change the exit code.
    out << name << "  " << Summarize(std::filesystem::path(dataDir) / name).text << "\n";
  }
  return 0;
}

int SaveCommand::Restore(const std::string& dataDir, const std::string& name, std::ostream& out,
                         std::ostream& err) {
  // Only a folder the game made, by its bare name: never a path that leads elsewhere.
  if (name.rfind(Core::SaveSystem::BackupPrefix, 0) != 0 || name.find('/') != std::string::npos ||
      name.find("..") != std::string::npos) {
    err << "frostline save: " << name << " is not a backup name (see `frostline save backups`)\n";
    return 1;
  }
  const std::filesystem::path folder = std::filesystem::path(dataDir) / name;
  std::error_code ec;
  // symlink_status does not follow links, so a link with a backup's name is refused even when it
  // points to a directory. A missing folder fails the same test.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) {
    err << "frostline save: no backup " << name << " in " << dataDir << "\n";
    return 1;
  }
  // Loads the whole record into memory before the current save is touched, so a damaged backup is
  // found while nothing has changed yet.
  BackupSummary backup = Summarize(folder);
  if (!backup.readable) {
    err << "frostline save: " << name << " cannot be restored: " << backup.text << "\n";
    return 1;
  }
  // The save being replaced is moved aside too, so a restore can itself be undone.
  std::string keptAs;
  if (!MoveCurrentSaveAside(dataDir, keptAs, err)) return 1;
  auto save = OpenSave(dataDir);
  save->SetTellPlayer(false);
  // Only data is moved out; backup.text is still needed for the closing message.
  save->SetSaveData(std::move(backup.data));
  if (!save->Save()) {
    err << "frostline save: writing the save in " << dataDir << " failed: " << save->lastSaveError();
    if (!keptAs.empty()) err << "; the previous save is in " << keptAs;
    err << "\n";
    return 1;
  }
  out << "restored " << name << " (" << backup.text << ") into " << dataDir << "\n";
  if (!keptAs.empty()) out << "the save it replaced was kept in " << keptAs << "\n";
  return 0;
}

}  // namespace Frostline
