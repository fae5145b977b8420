// GlProgram: compiling and linking a GL program from text in parts (a version line, defines, the
// body); 0 with the driver's log in problem when it fails. Needs a current context.
#pragma once
#include <initializer_list>
#include <string>

namespace client {

unsigned LinkProgram(std::initializer_list<const char*> vertexText, std::initializer_list<const char*> fragmentText,
                     std::string* problem);

}  // namespace client
