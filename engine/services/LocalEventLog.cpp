/*
 * Writes each event as one JSON line, rotating the file first if the line would not fit. The file
 * is opened and closed within each call, so a changed data directory takes effect at the next
 * event. Settings and the last failed directory are shared by the whole process without a lock.
 */
#include "engine/services/LocalEventLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine::Services {
namespace {

LocalEventLog::Settings& Current() {
  static LocalEventLog::Settings s;
  return s;
}

// Reported once per data directory, so a read-only disk does not flood the log.
std::string& FailedDir() {
  static std::string dir;
  return dir;
}

std::string UtcNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

void LocalEventLog::Configure(const Settings& settings) { Current() = settings; }
const LocalEventLog::Settings& LocalEventLog::settings() { return Current(); }

std::string LocalEventLog::Path() { return Application::persistentDataPath() + "/analytics/events.jsonl"; }
std::string LocalEventLog::RotatedPath() {
  return Application::persistentDataPath() + "/analytics/events.1.jsonl";
}

void LocalEventLog::Append(std::string_view service, std::string_view name, const Fields& fields) {
  if (!Current().enabled) return;
  nlohmann::ordered_json line;
  line["time"] = UtcNow();
  line["service"] = service;
  line["name"] = name;
  // Starting from an object makes an event without fields write {} instead of null.
  nlohmann::ordered_json f = nlohmann::ordered_json::object();
  for (const auto& field : fields) {
    const auto& key = field.first;  // a named copy: lambdas cannot capture structured bindings everywhere
    std::visit([&f, &key](const auto& v) { f[key] = v; }, field.second);
  }
  line["fields"] = std::move(f);
  const std::string text = line.dump() + "\n";

  namespace fs = std::filesystem;
  const std::string path = Path();
  const std::string dir = Application::persistentDataPath() + "/analytics";
  std::error_code ec;
  fs::create_directories(dir, ec);
  const auto size = fs::file_size(path, ec);
  // A missing file sets the error code, which skips rotation. With the default limit of 262,144
  // bytes, a file of 262,100 and a line of 60 make 262,160, so the file is moved first.
  if (!ec && size + text.size() > Current().maxBytes) {
    fs::rename(path, RotatedPath(), ec);
    // If the move fails the file is deleted, which costs its events but keeps the size bounded.
    if (ec) fs::remove(path, ec);
  }
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text;
  // Flushing before the check brings a failed disk write into the stream's state.
  out.flush();
  if (!out) {
    if (FailedDir() != dir) {
      FailedDir() = dir;
      Log::Warning("event log: cannot write " + path + "; events are not kept");
    }
    return;
  }
  // A success clears the mark, so a later failure in the same directory is reported again.
  if (FailedDir() == dir) FailedDir().clear();
}

}  // namespace Engine::Services
