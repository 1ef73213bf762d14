#include "app/SaveCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/core/DiskFileOperations.h"
#include "game/core/GameFile.h"
#include "game/core/SaveDataJson.h"
#include "game/core/SaveManager.h"

namespace Frostline {

using App::Manager::SaveManager;

namespace {

std::unique_ptr<SaveManager> OpenSave(const std::string& dataDir) {
  auto m = std::make_unique<SaveManager>();
  m->SetDirectories(dataDir, (std::filesystem::path(dataDir) / "internal").string());
  return m;
}

// The save's JSON, pretty-printed in file order; false with the reason on err.
bool ReadSaveJson(const std::string& dataDir, std::string& pretty, std::ostream& err) {
  SaveManager::Peek peek = OpenSave(dataDir)->PeekFiles();
  if (!peek.ok) {
    err << "frostline save: no readable save in " << dataDir << ": " << peek.error << "\n";
    return false;
  }
  const auto j = nlohmann::ordered_json::parse(peek.json, nullptr, false);
  if (j.is_discarded()) {
    err << "frostline save: the save in " << dataDir << " holds text that is not JSON\n";
    return false;
  }
  pretty = j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return true;
}

}  // namespace

SaveCommand::SaveCommand(CLI::App& app) {
  save_ = app.add_subcommand("save", "Show, export or import the save file");
  save_->require_subcommand(1);
  show_ = save_->add_subcommand("show", "Print the save's JSON");
  export_ = save_->add_subcommand("export", "Write the save's JSON to a file");
  import_ = save_->add_subcommand("import", "Check a JSON file against the save records and save it");
  for (CLI::App* job : {show_, export_, import_}) {
    job->add_option("--data-dir", dataDir_,
                    "Directory of the save files (default: the game's data directory)");
  }
  export_->add_option("FILE", file_, "File to write")->required();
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
  Engine::Application::SetContentPath(content);
  std::string dir = !dataDir_.empty() ? dataDir_ : options.dataDir;
  if (dir.empty()) dir = Engine::Application::persistentDataPath();
  if (show_->parsed()) return Show(dir, std::cout, std::cerr);
  if (export_->parsed()) return Export(dir, file_, std::cout, std::cerr);
  return Import(dir, file_, std::cout, std::cerr);
}

int SaveCommand::Show(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::string pretty;
  if (!ReadSaveJson(dataDir, pretty, err)) return 1;
  out << pretty << "\n";
  return 0;
}

int SaveCommand::Export(const std::string& dataDir, const std::string& file, std::ostream& out,
                        std::ostream& err) {
  std::string pretty;
  if (!ReadSaveJson(dataDir, pretty, err)) return 1;
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << pretty << "\n";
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
    err << "frostline save: " << file << " is not a save record: " << r.error << "\n";
    return 1;
  }
  if (!r.issues.empty() || !r.unknown.empty()) {
    err << "frostline save: " << file << " does not fit the save records; nothing was written:\n";
    for (const auto& i : r.issues) err << "  " << i.path << ": " << i.message << "\n";
    for (const auto& i : r.unknown) err << "  " << i.path << ": not a member of the save records\n";
    return 1;
  }
  auto save = OpenSave(dataDir);
  save->SetSaveData(std::move(data));
  if (!save->Save()) {
    err << "frostline save: writing the save in " << dataDir << " failed; the previous save stands\n";
    return 1;
  }
  out << "imported " << file << " into " << dataDir << "\n";
  return 0;
}

}  // namespace Frostline
