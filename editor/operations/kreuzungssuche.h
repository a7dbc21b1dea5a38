// The pairs of lines that the intersection search hands to the library: those whose boxes meet,
// less pairs sharing an exact end point whose answer the common-end rule would drop anyway. Many
// lines ending at one point (a hub) then cost no pair per two of them. No Qt.
#pragma once

#include "boxraster.h"
#include "elementtabelle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace editorops {

class Linienpaarsuche {
  public:
    // The selected lines `auswahl` of t with their boxes (indexed by line) as the pair search takes them.
    Linienpaarsuche(const editormodel::Elementtabelle& t, const std::vector<int32_t>& auswahl,
                    const std::vector<Huelle>& boxen);
    ~Linienpaarsuche();
    Linienpaarsuche(const Linienpaarsuche&) = delete;
    Linienpaarsuche& operator=(const Linienpaarsuche&) = delete;

    // The selected lines above i whose box meets that of i, in ascending order, without the pairs
    // whose only common point is an exact common end (the library answers nothing there or a point
    // within the common-end tolerance of that end).
    void partner(int32_t i, std::vector<int32_t>& ids) const;

  private:
    struct Nabe;
    const editormodel::Elementtabelle& t_;
    const std::vector<Huelle>& boxen_;
    // Per line: the hub of its start and of its end (-1: none).
    std::vector<int32_t> nabe1_, nabe2_;
    std::vector<std::unique_ptr<Nabe>> naben_;
    // The lines without a hub end: in a grid, or with hubs, whose lines search with large boxes that
    // cover many cells, in a tree.
    std::unique_ptr<Boxraster> rest_, nabenraster_;
    std::unique_ptr<Boxbaum> restbaum_;
    // Working lists of the searches.
    mutable std::vector<int32_t> naben_gefunden_, glieder_gefunden_;
};

} // namespace editorops
