/*
 * Keeps the lawn board's data in one constant table and gives two ways into it: the whole table in
 * its written order, or a single entry looked up by picture number. Both hand out views of the
 * same static storage, so nothing is copied and the results stay valid for the whole run.
 */
#include "catalogue/lawn_models.h"

namespace {

// Two rows of four: pictures at Top 200 and 2000, captions 1460 below.
constexpr LawnModel kModels[] = {
    {1, 1, "751  1/2\"  M", 200, 200, 200, 1660, "751",
     "VIMRO 751 Full Circle Heavy Duty Metal Sprinkler", "  751 - Full Circle", 9, false},
    {2, 2, "753  1/2\"  M", 200, 2000, 200, 3460, "753",
     "VIMRO 753 Full And Part-Circle Metal Sprinkler", "  753 Part Circle", 9, false},
    {3, 3, "757  1/2\"  M", 2200, 200, 2200, 1660, "757",
     "VIMRO 757 Full And Part-Circle Plastic Sprinkler", "  757", 17, false},
    {5, 5, "467  1/2\"  M", 2200, 2000, 2200, 3460, "467",
     "VIMRO 467 Full And Part-Circle Plastic Sprinkler", "  467", 17, false},
    {6, 6, "938  1/2\"  M", 6300, 200, 6300, 1660, "938",
     "VIMRO 938 'The Melpira' Compact Gear Drive Full And Part-Circle Sprinkler ",
     "  938 - Melpira Sprinkler", 9, false},
    {7, 7, "Pop-938  1/2\"  F", 4200, 200, 4200, 1660, "938-P",
     "VIMRO 938/2 'Melpira' Compact Gear Drive Full And Part-Circle Pop-Up Sprinkler",
     "Pop-Up  938/2", 9, false},
    {8, 8, "Pop-745  1/2\"  F", 4200, 2000, 4200, 3460, "745",
     "VIMRO 745 Full And Part-Circle Pop-Up Sprinkler", "Pop-Up    745", 14, false},
    {11, 11, "Kib Lont 3/4\" F", 6300, 2000, 6300, 3460, "659",
     "VIMRO 659 KIB LONT Gear Driven Pop Up Sprinkler ", "  KIB  LONT", 18, true},
};

} // namespace

std::span<const LawnModel> lawnModels() {
    return kModels;
}

// Picture numbers have gaps, so they can't serve as indexes: 5 finds the fourth entry, "467".
const LawnModel *findLawnModel(int picture) {
    for (const LawnModel &m : kModels)
        if (m.picture == picture)
            return &m;
    // Numbers without an entry, such as 4 or 9, end here, so test the result before using it.
    return nullptr;
}
