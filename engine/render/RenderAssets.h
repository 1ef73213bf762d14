#pragma once
// Finding textures, shaders and fonts by key, for materials, UI graphics and content fields.
// A key the content store can resolve ("Assets/...", a built-in resource, a catalog entry) loads
// through the store and is shared with every other load of it; any other key is the renderer's own
// content-relative name ("Textures/Ice", "Shaders/Lit"). Font keys also take the built-in faces
// "Latin" and "Chinese"; an empty font key is the default face.

#include <memory>
#include <string>

namespace Engine {

class ContentStore;
class Font;
class Shader;
class Texture;

namespace RenderAssets {

// `store` null: the current world's store, if any. Null with `error` set when nothing is found.
std::shared_ptr<Texture> FindTexture(const std::string& key, std::string& error,
                                     ContentStore* store = nullptr);
std::shared_ptr<Shader> FindShader(const std::string& key, std::string& error, ContentStore* store = nullptr);
std::shared_ptr<Font> FindFont(const std::string& key, std::string& error, ContentStore* store = nullptr);

}  // namespace RenderAssets

}  // namespace Engine
