#pragma once
// What a ctags run over a document's file needs: its path and the language
// of its editor view's lexer, copied so that the run can go on away from
// the document.
#include <optional>
#include <string>

#include "CtagsRunner.h"
#include "TagRecord.h"

class CDocumentFrame;

// What the status bar says when a ctags run fails.
inline constexpr char kParseFailure[] = "Failure to parse.";
// What is said when ctags, or the worker that would run it, cannot start:
// the program and the system's reason for the failure.
std::string CtagsStartFailureText(const CtagsProgram& program, const Failure& failure);

struct SymbolRequest {
    std::wstring path;
    std::string lexer;
    TagMask mask;
    CtagsProgram program;
};

// None for a document without an editor view or without a file.
std::optional<SymbolRequest> SymbolRequestOf(const CDocumentFrame& document, const CtagsProgram& program);
