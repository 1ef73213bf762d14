/*
 * Copies a picture into the game's pictures folder and returns the outcome as a value. Keep makes
 * sure of the folder first, then picks a free name, then copies; the first step that fails fills
 * Error and leaves Ok false and Path empty.
 */
#include "game/shell/device/PictureShelf.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/UserDirs.h"

namespace Frostline::Device {

namespace fs = std::filesystem;

namespace {

// Local time to the second, so two pictures kept within one second get the same stamp and Keep has
// to number the later one.
std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Copies through a stream so a short write (full disk) is seen; the partial file is removed.
bool CopyChecked(const fs::path& from, const fs::path& to, std::string& error) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    error = "the picture " + from.string() + " cannot be read";
    return false;
  }
  {
    // The inner scope closes the output stream before the partial file is removed below.
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write into " + to.parent_path().string();
      return false;
    }
    // Inserting a buffer that yields no characters sets failbit, so an empty source also counts as
    // a failed copy.
    out << in.rdbuf();
    out.flush();
    if (out.good()) return true;
  }
  std::error_code ec;
  fs::remove(to, ec);
  error = "could not write the picture into " + to.parent_path().string() + " (is the disk full?)";
  return false;
}

}  // namespace

std::string PictureShelf::Folder() { return Engine::UserDirs::GamePicturesDir(); }

PictureResult PictureShelf::Keep(const std::string& source) {
  PictureResult result;
  const std::string folder = Folder();
  if (folder.empty()) {
    result.Error = "no pictures folder is known (HOME is not set)";
    return result;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    result.Error = "cannot make the folder " + folder;
    return result;
  }
  const std::string stem = "frostline-" + Stamp();
  fs::path target = fs::path(folder) / (stem + ".png");
  // The first picture of a second has no number; the next ones end in "-2", "-3" and so on.
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = fs::path(folder) / (stem + "-" + std::to_string(n) + ".png");
  if (!CopyChecked(source, target, result.Error)) return result;
  result.Ok = true;
  result.Path = target.string();
  return result;
}

}  // namespace Frostline::Device
