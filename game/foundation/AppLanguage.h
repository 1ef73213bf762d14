#pragma once
// The device language as the game distinguishes it: Chinese or not.

#include "engine/core/Application.h"

namespace Frostline::App::AppLanguage {

// The system language (the desktop's locale unless --language overrides it).
inline Engine::SystemLanguage Language() { return Engine::Application::systemLanguage(); }

// Texts and localized images treat both Chinese (6) and Simplified Chinese (40) as Chinese.
inline bool IsChineseText() {
  const auto l = Language();
  return l == Engine::SystemLanguage::Chinese || l == Engine::SystemLanguage::ChineseSimplified;
}

// Costume models, goal figures, previews and thumbnails switch for Simplified Chinese only.
inline bool IsSimplifiedChinese() { return Language() == Engine::SystemLanguage::ChineseSimplified; }

}  // namespace Frostline::App::AppLanguage
