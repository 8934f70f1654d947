#pragma once
// The lexer texts of the properties files are the editor's own language keys;
// Lexilla names some of them differently or not at all, and some of its
// lexers need a setting to style as the languages' files expect.
#include <string>
#include <vector>

// The Lexilla lexer name for a lexer text; "" (no lexer, the container
// styles) for an empty text. Texts Lexilla knows pass unchanged.
std::string LexillaNameFor(const std::string& lexer);

struct LexerSetting {
    const char* key;
    const char* value;
};
// What a new lexer of that Lexilla name is set to before it styles. The C++
// lexer's preprocessor tracking goes off: with it, code in an inactive #if
// branch takes styles 64 and up, which no language file defines, and shows
// without colours; without it, such code is coloured as any other.
std::vector<LexerSetting> LexillaSettingsFor(const std::string& lexillaName);
