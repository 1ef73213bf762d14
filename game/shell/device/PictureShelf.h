#pragma once
// Where the desktop keeps the pictures the player shares or saves: the game's subfolder of the
// user's pictures folder. A picture is copied there under a new, dated name (never over another
// file), and any failure on the way (no pictures folder, a folder that cannot be made or written,
// a full disk) is a message for the player, with nothing half-written left behind.

#include <string>

namespace Frostline::Device {

struct PictureResult {
  bool Ok = false;
  std::string Path;   // the picture's new path, when Ok
  std::string Error;  // what went wrong, for the player, when not
};

class PictureShelf {
 public:
  // Copies the PNG at `source` into the folder as "frostline-YYYYMMDD-HHMMSS[-N].png".
  static PictureResult Keep(const std::string& source);
  // The folder pictures go to (empty when no pictures folder is known).
  static std::string Folder();
};

}  // namespace Frostline::Device
