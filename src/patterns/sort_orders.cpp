/*
 * Puts cargo lines into the order a trial loads them: first by line number, then optionally by one
 * key taken from the trial's sort order. orderForTrial runs sortByNumber, sortForTrial and
 * sortLines in that order, because the exchange sort's result among equal keys depends on the
 * order it starts from. Line texts are shared objects, so a fresh copy replaces one before any
 * cell is changed.
 */
#include "patterns/sort_orders.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/format.h"

namespace tov::patterns {

using engine::CargoLine;

void sortLines(std::vector<CargoLine>& lines, SortKey key) {
    const int n = static_cast<int>(lines.size());
    if (n < 2) return;
    // Each line's key read once per sort; rows carry their keys with them.
    std::vector<std::pair<double, long long>> keys;
    keys.reserve(lines.size());
    for (const CargoLine& l : lines) {
        switch (key) {
            case SortKey::Vol:
            case SortKey::Vol2: keys.push_back({l.qtyValue * l.vol, 0}); break;
            case SortKey::Wgt: keys.push_back({l.qtyValue * l.gw, 0}); break;
            case SortKey::Length: keys.push_back({l.length, 0}); break;
            case SortKey::Width: keys.push_back({l.width, 0}); break;
            case SortKey::Height: keys.push_back({l.height, 0}); break;
            case SortKey::MinSize: keys.push_back({l.minSize, 0}); break;
            case SortKey::Qty: keys.push_back({0, l.qty}); break;
        }
    }
    // Always n full passes, with no early exit once the order is settled.
    for (int pass = 0; pass < n; ++pass) {
        for (int i = 0; i <= n - 2; ++i) {
            // A copy, so the swaps below leave k unchanged: row i is compared against its starting
            // key for the whole step.
            const auto k = keys[static_cast<size_t>(i)];
            for (int j = i + 1; j <= n - 1; ++j) {
                const auto& kj = keys[static_cast<size_t>(j)];
                bool swap;
                if (key == SortKey::Qty)
                    swap = kj.second > k.second;
                else if (key == SortKey::Vol2)
                    swap = kj.first < k.first;
                else
                    swap = kj.first > k.first;
                if (swap) {
                    std::swap(lines[static_cast<size_t>(i)], lines[static_cast<size_t>(j)]);
                    std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
                }
            }
        }
    }
}

void sortByNumber(std::vector<CargoLine>& lines, bool copyCalcNo) {
    const int n = static_cast<int>(lines.size());
    // Done before the n < 2 return, so a single line also takes its number from column 28.
    if (copyCalcNo)
        for (CargoLine& l : lines) {
            auto t = std::make_shared<engine::CellTexts>(*l.text);
            (*t)[0] = (*t)[28];
            l.text = std::move(t);
        }
    if (n < 2) return;
    std::vector<int> number(static_cast<size_t>(n), 0);
    std::vector<char> used(static_cast<size_t>(n) + 1, 0);
    for (int r = 0; r < n; ++r) {
        int v = 0;
        if (tryStrToInt((*lines[static_cast<size_t>(r)].text)[0], v) && v >= 1 && v <= n && !used[static_cast<size_t>(v)]) {
            used[static_cast<size_t>(v)] = 1;
            number[static_cast<size_t>(r)] = v;
        }
    }
    // The rows left over match the unused numbers in count, so next never passes n. With column 0
    // texts 2, 2 and x, row 0 keeps 2 and rows 1 and 2 get 1 and 3, which are written back.
    int next = 1;
    for (int r = 0; r < n; ++r) {
        if (number[static_cast<size_t>(r)] != 0) continue;
        while (used[static_cast<size_t>(next)]) ++next;
        used[static_cast<size_t>(next)] = 1;
        number[static_cast<size_t>(r)] = next;
        auto t = std::make_shared<engine::CellTexts>(*lines[static_cast<size_t>(r)].text);
        (*t)[0] = std::to_string(next);
        lines[static_cast<size_t>(r)].text = std::move(t);
    }
    std::vector<CargoLine> out(static_cast<size_t>(n));
    // The numbers form a permutation of 1..n, so each slot of out is filled exactly once.
    for (int r = 0; r < n; ++r) out[static_cast<size_t>(number[static_cast<size_t>(r)] - 1)] = std::move(lines[static_cast<size_t>(r)]);
    lines = std::move(out);
}

bool sortForTrial(int check7, int lineCount, bool filo, SortKey& key) {
    if (filo || lineCount < 2) return false;
    static const SortKey byNumber[9] = {SortKey::Vol,    SortKey::Vol, SortKey::Wgt,  SortKey::Length, SortKey::Width,
                                        SortKey::Height, SortKey::Qty, SortKey::Vol2, SortKey::MinSize};
    // With two lines only orders 1 and 2 sort, and 2 means ascending volume, not the weight that
    // byNumber maps it to.
    if (lineCount == 2) {
        if (check7 == 1) return key = SortKey::Vol, true;
        if (check7 == 2) return key = SortKey::Vol2, true;
        return false;
    }
    if (check7 < 1 || check7 > 8) return false;
    // Slot 0 is never read, since a check7 below 1 has already returned false.
    key = byNumber[check7];
    return true;
}

void orderForTrial(std::vector<CargoLine>& lines, int check7, bool filo, bool copyCalcNo) {
    sortByNumber(lines, copyCalcNo);
    SortKey key;
    if (sortForTrial(check7, static_cast<int>(lines.size()), filo, key)) sortLines(lines, key);
}

}  // namespace tov::patterns
