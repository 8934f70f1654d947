/*
 * Turns the "fold.symbols" value into one of four fixed marker sets and defines the fold margin's
 * seven markers in the component from it. Each set gives a shape and a foreground colour for each
 * position of kFoldMarkers, and one background colour that all seven share. DefineFoldMarkers
 * walks kFoldMarkers by index, so every set's arrays must follow that order.
 */
#include "FoldSymbols.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// The foreground of all seven markers in the boxes, circles and plus-minus sets.
constexpr std::array<COLORREF, 7> kAllWhite = {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};

const FoldSymbolSet kBoxes = {{SC_MARK_BOXMINUS, SC_MARK_BOXPLUS, SC_MARK_VLINE, SC_MARK_LCORNER,
                               SC_MARK_BOXPLUSCONNECTED, SC_MARK_BOXMINUSCONNECTED, SC_MARK_TCORNER},
                              kAllWhite,
                              0x808080};
const FoldSymbolSet kCircles = {{SC_MARK_CIRCLEMINUS, SC_MARK_CIRCLEPLUS, SC_MARK_VLINE, SC_MARK_LCORNERCURVE,
                                 SC_MARK_CIRCLEPLUSCONNECTED, SC_MARK_CIRCLEMINUSCONNECTED, SC_MARK_TCORNERCURVE},
                                kAllWhite,
                                0x404040};
// Only the open and closed markers get a shape here; the other five are empty, so no tree lines
// are drawn.
const FoldSymbolSet kPlusMinus = {{SC_MARK_MINUS, SC_MARK_PLUS, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY,
                                   SC_MARK_EMPTY, SC_MARK_EMPTY},
                                  kAllWhite,
                                  0};
// Unlike the other sets, the first four markers get foreground 0 and only the last three get
// white.
const FoldSymbolSet kArrows = {{SC_MARK_ARROWDOWN, SC_MARK_ARROW, SC_MARK_EMPTY, SC_MARK_EMPTY, SC_MARK_EMPTY,
                                SC_MARK_EMPTY, SC_MARK_EMPTY},
                               {0, 0, 0, 0, kWhite, kWhite, kWhite},
                               0};

}  // namespace

const FoldSymbolSet& FoldSymbolsFor(int foldSymbols) {
    switch (foldSymbols) {
    case 0: return kBoxes;
    case 1: return kCircles;
    case 2: return kPlusMinus;
    // Every value outside 0 to 2, negatives included, falls here.
    default: return kArrows;
    }
}

void DefineFoldMarkers(const CEditingComponent& component, int foldSymbols) {
    const FoldSymbolSet& set = FoldSymbolsFor(foldSymbols);
    for (size_t i = 0; i < kFoldMarkers.size(); ++i) {
        const uptr_t marker = static_cast<uptr_t>(kFoldMarkers[i]);
        // Each marker takes three messages: its shape, its own foreground, then the set's single
        // background.
        component.Send(SCI_MARKERDEFINE, marker, set.symbols[i]);
        component.Send(SCI_MARKERSETFORE, marker, static_cast<sptr_t>(set.fore[i]));
        component.Send(SCI_MARKERSETBACK, marker, static_cast<sptr_t>(set.back));
    }
}
