/*
 * Keeps content problems as records of file, object path, field and message. Add appends to one
 * list and, while logging is on, writes the same joined text to the log.
 */
#include "engine/assets/ContentError.h"

#include "engine/core/Log.h"

namespace Engine {

std::string ContentError::ToString() const {
  std::string out;
  auto part = [&out](const std::string& s) {
    if (s.empty()) return;
    if (!out.empty()) out += ": ";
    out += s;
  };
  part(file.empty() ? std::string("<no file>") : file);
  part(objectPath);
  part(field);
  part(message);
  return out;
}

void ContentErrors::Add(std::string_view file, std::string_view objectPath, std::string_view field,
                        std::string message) {
  // The record is stored first, because the log line is built from the stored copy after message
  // has been moved away.
  errors_.push_back({std::string(file), std::string(objectPath), std::string(field), std::move(message)});
  if (log_) Log::Error("content error: " + errors_.back().ToString());
}

std::string ContentErrors::ToString() const {
  std::string out;
  for (const auto& e : errors_) out += e.ToString() + "\n";
  return out;
}

}  // namespace Engine
