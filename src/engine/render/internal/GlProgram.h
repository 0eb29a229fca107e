#pragma once

#include <initializer_list>
#include <string>

namespace engine::internal {

// The version line every shader body gets on this platform.
inline constexpr const char* kGlslVersion = "#version 330 core\n";

// Compiles and links a program from shader bodies (each stage may come in parts, joined in
// order); 0 with `error` set when the driver refuses.
unsigned LinkProgram(std::initializer_list<const char*> vertexParts, std::initializer_list<const char*> fragmentParts,
                     std::string& error);

} // namespace engine::internal
