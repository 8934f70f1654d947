#pragma once
// The one conversion between text in an ANSI code page and UTF-16, for
// every layer: the programs work in ANSI, and the wide calls take UTF-16.
#include <windows.h>

#include <string>
#include <string_view>

// Whole texts between codePage and UTF-16; bytes that form no character
// become U+FFFD, characters without a form in the code page become its
// default character.
std::wstring ToWide(std::string_view text, UINT codePage = CP_ACP);
std::string ToAnsi(std::wstring_view text, UINT codePage = CP_ACP);

// The strict forms, for text whose loss the caller reports: *lost (when
// given) tells whether anything did not convert. Bytes that form no
// character still become U+FFFD; characters the code page lacks become its
// default character, never a look-alike ("é" silently turned into "e" would
// be a loss unreported).
std::wstring ToWide(std::string_view text, UINT codePage, bool* lost);
std::string ToAnsi(std::wstring_view text, UINT codePage, bool* lost);

// True when codePage has a form for every character of text that converts
// back to the same character (a best-fit stand-in such as 'o' for U+0151
// would name another file).
bool CodePageSpells(std::wstring_view text, UINT codePage = CP_ACP);
