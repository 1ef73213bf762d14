#pragma once
// Empty base of every root record the save system writes, so the generic layer can name one.

namespace Frostline::Core {

struct SaveDataBase {
  virtual ~SaveDataBase() = default;
};

}  // namespace Frostline::Core
