#pragma once
// What the typing hooks share about the text at the caret: the tests of
// typed characters against the languages' character sets, and the caret
// line read so that walks looking for ASCII characters never take part of
// a double-byte character for one.
#include <string>

#include "EditorView.h"

namespace typing_text {

// Only characters below 0x80 are looked for in the character sets: the
// component reports whole code points, and a CJK character whose low byte
// is '(' must not act as one.
bool IsIn(const std::string& set, int ch);
bool IsIn(const std::string& set, char c);

sptr_t Caret(const CEditorView& view);
int LineOf(const CEditorView& view, sptr_t position);
sptr_t LineStart(const CEditorView& view, int line);
char CharAt(const CEditorView& view, sptr_t position);

// The caret line from its start up to the caret; in a double-byte code page
// every byte of a double-byte character reads as 0xFF. Positions stay those
// of the text.
std::string LineToCaret(const CEditorView& view);

// Whether the hooks act on a character just typed: with nothing selected
// and the caret past the start of the text.
bool TypedAtCaret(const CEditorView& view);

}  // namespace typing_text
