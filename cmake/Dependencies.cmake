# Every outside library, found once; the engine links the bundle target `frostline_deps`.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Freetype REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The freedesktop notification service is reached over the session bus (one engine file uses it).
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)

add_library(frostline_deps INTERFACE)
target_link_libraries(frostline_deps INTERFACE
  SDL2::SDL2 glm::glm nlohmann_json::nlohmann_json OpenSSL::Crypto Freetype::Freetype
  PkgConfig::EPOXY PkgConfig::BULLET PkgConfig::BOX2D PkgConfig::STB
  Threads::Threads)
# SDL_mixer is opened at run time (engine/audio/MixerAudioBackend.cpp): only its header is used here.
target_include_directories(frostline_deps SYSTEM INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
target_link_libraries(frostline_deps INTERFACE ${CMAKE_DL_LIBS})
target_compile_definitions(frostline_deps INTERFACE
  GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)
