#pragma once
// Closing of XML and HTML tags: '>' typed after an opening tag inserts its
// closing tag after the caret, as one undo step (xml.auto.close.tags).
#include "ViewHooks.h"

class CTagClosingHook : public IViewHooks {
public:
    // Takes every '>' of an HTML or XML document with tag closing on while
    // no call tip or list is shown, whether it closed a tag or not.
    bool OnCharAdded(CEditorView& view, int ch) override;

private:
    void CloseXmlTag(CEditorView& view);
};
