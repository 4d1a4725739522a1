// The solver against a plain search on small grids, and the shipped layouts against the rules
// a level must meet.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "games/puzzle/FlowLines/Layouts.h"
#include "games/puzzle/FlowLines/Solver.h"

namespace FlowLines {
namespace {

// Every way to draw the lines one after another, no pruning: slow but plainly right.
class PlainCount {
  public:
    // A cell holds -1 while free, the index of the pair whose line covers it, or 99 for a dot. The
    // tests use at most three pairs, so 99 cannot be mistaken for a line.
    explicit PlainCount(const Puzzle& p) : _p(p), _cells(size_t(p.rows * p.columns), -1) {
        for (const DotPair& d : p.pairs)
            _cells[Index(d.first)] = _cells[Index(d.second)] = 99;
    }
    // The total is not reset, so an object is good for one run.
    int Run() {
        Next(0);
        return _count;
    }

  private:
    size_t Index(GridCell c) const { return size_t(c.row * _p.columns + c.column); }
    // Draws the line of pair k and, once it is joined, those of the pairs after it. When no pair
    // is left, a single free cell rejects the whole drawing; otherwise it counts as one solution.
    void Next(size_t k) {
        if (k == _p.pairs.size()) {
            for (int v : _cells)
                if (v < 0) return;
            ++_count;
            return;
        }
        Walk(k, _p.pairs[k].first, 1);
    }
    // The length includes the cell the walk stands on. In "B.B" the walk starts with length 1,
    // steps to the middle with length 2, meets the second dot and counts. In "BB" it meets the dot
    // with length 1 and is refused, so a line has at least three cells.
    void Walk(size_t k, GridCell at, int length) {
        const GridCell around[] = {{at.row - 1, at.column},
                                   {at.row + 1, at.column},
                                   {at.row, at.column - 1},
                                   {at.row, at.column + 1}};
        for (GridCell n : around) {
            if (n.row < 0 || n.row >= _p.rows || n.column < 0 || n.column >= _p.columns) continue;
            if (n == _p.pairs[k].second) {
                if (length >= 2) Next(k + 1);
                continue;
            }
            // This bars the line's own trail, earlier lines and the dots of all pairs, its own
            // starting dot included.
            if (_cells[Index(n)] != -1) continue;
            _cells[Index(n)] = int(k);
            Walk(k, n, length + 1);
            // The mark is lifted after all ways onward have been tried, so the next neighbour
            // starts from the same grid. It stays in place during the deeper calls, which keeps
            // later lines from crossing this one.
            _cells[Index(n)] = -1;
        }
    }
    // A reference, so the puzzle must outlive the counter.
    const Puzzle& _p;
    std::vector<int> _cells;
    int _count = 0;
};

TEST(FlowSolver, CountsAsAPlainSearchDoesOnSmallGrids) {
    // The fixed seed gives the same grids on each run, so a mismatch can be repeated.
    std::mt19937 random(20261225);
    int solvable = 0, tried = 0;
    while (tried < 400) {
        Puzzle p{int32_t(3 + random() % 2), int32_t(3 + random() % 2), {}};
        std::set<std::pair<int, int>> used;
        const int pairs = int(1 + random() % 3);
        bool fits = true;
        for (int k = 0; k < pairs && fits; ++k) {
            GridCell a{int32_t(random() % p.rows), int32_t(random() % p.columns)};
            GridCell b{int32_t(random() % p.rows), int32_t(random() % p.columns)};
            // Inserting a cell that is already taken reports false. Such a grid has two dots on
            // one cell; it is thrown away and does not count towards the 400.
            fits = !(a == b) && used.insert({a.row, a.column}).second &&
                   used.insert({b.row, b.column}).second;
            p.pairs.push_back({k, a, b});
        }
        if (!fits) continue;
        ++tried;
        const int expected = PlainCount(p).Run();
        // The limit has to lie above the number of solutions of each sampled grid, or a capped
        // count would differ from the plain one.
        const SolveResult got = Solve(p, 1000);
        ASSERT_EQ(got.count, expected) << "grid " << p.rows << "x" << p.columns;
        if (expected > 0) {
            ++solvable;
            ASSERT_TRUE(got.first);
        }
    }
    // If nearly all grids gave 0, a solver that always answers 0 would almost agree, so a fair
    // number must be solvable.
    EXPECT_GT(solvable, 20) << "the sample holds solvable grids";
}

TEST(FlowSolver, SolvesOrRefusesPlainCases) {
    struct Case {
        const char* what;
        std::vector<std::string> grid;
        int32_t solutions;
    };
    // In the two-row case the dots are two steps apart, so a line between them has an odd number
    // of cells, 3 or 5, and cannot fill all six. The open square can be filled by winding along
    // the rows or along the columns, which makes two.
    const Case cases[] = {
        {"a straight line", {"B.B"}, 1},
        {"dots side by side make no line", {"BB"}, 0},
        {"a cell no line can reach", {"B.B", "..."}, 0},
        {"two lines side by side", {"B..B", "R..R"}, 1},
        {"an open square has two ways round", {"B..", "...", "..B"}, 2},
    };
    for (const Case& c : cases) {
        const auto p = ParseGrid(c.grid);
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ(Solve(*p, 5).count, c.solutions) << c.what;
    }
    // These puzzles are built by hand and so bypass the parser's checks. The solver has to answer
    // 0 for them itself, without reading outside the grid.
    EXPECT_EQ(Solve(Puzzle{3, 3, {}}).count, 0) << "no pairs";
    EXPECT_EQ(Solve(Puzzle{2, 2, {{0, {0, 0}, {5, 5}}}}).count, 0) << "a dot off the grid";
    EXPECT_EQ(Solve(Puzzle{1, 3, {{0, {0, 0}, {0, 2}}, {1, {0, 0}, {0, 1}}}}).count, 0)
        << "two dots on one cell";
}

TEST(FlowSolver, ParsesOnlyWellFormedGrids) {
    EXPECT_FALSE(ParseGrid({}));
    EXPECT_FALSE(ParseGrid({"B.B", ".."})) << "ragged rows";
    EXPECT_FALSE(ParseGrid({"B.X", "..B"})) << "an unknown letter";
    EXPECT_FALSE(ParseGrid({"B.B", "B.."})) << "three dots of a colour";
    EXPECT_FALSE(ParseGrid({"B..", "..."})) << "a dot without its partner";
    // Red is met first when reading the grid, yet blue comes first in the result. Within a pair
    // the dots keep reading order: blue is (0,2) then (1,2), red (0,0) then (1,0).
    const auto p = ParseGrid({"R.B", "R.B"});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->pairs.size(), 2u);
    EXPECT_EQ(p->pairs[0].color, 0); // blue first, by colour value
    EXPECT_EQ(p->pairs[0].first, (GridCell{0, 2}));
    EXPECT_EQ(p->pairs[1].color, 1);
    EXPECT_EQ(p->pairs[1].second, (GridCell{1, 0}));
}

// Every shipped layout: square, 5 x 5 to 7 x 7 and never shrinking, at most five pairs of
// distinct colours, its needed lines in `kLevels`, and exactly one way to join every pair and
// fill the grid, with no line shorter than three cells.
TEST(FlowLayouts, EachHasExactlyOneCoveringSolution) {
    ASSERT_EQ(LayoutGrids().size(), size_t(kLayoutCount));
    int32_t lastSize = 0;
    for (int32_t i = 0; i < kLayoutCount; ++i) {
        SCOPED_TRACE(i);
        const auto p = LayoutPuzzle(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->rows, p->columns);
        EXPECT_GE(p->rows, 5);
        EXPECT_LE(p->rows, 7);
        EXPECT_GE(p->rows, lastSize);
        lastSize = p->rows;
        EXPECT_LE(p->pairs.size(), 5u);
        EXPECT_EQ(kLevels[i], int32_t(p->pairs.size()));
        std::set<int32_t> colors;
        for (const DotPair& d : p->pairs) {
            colors.insert(d.color);
            // A distance of 2 is the least that leaves room for a cell between the dots.
            EXPECT_GE(Distance(d.first, d.second), 2) << "a pair side by side";
        }
        EXPECT_EQ(colors.size(), p->pairs.size());

        // Asking for up to two solutions is enough to prove there is one: a second way would raise
        // the count to 2.
        const SolveResult solved = Solve(*p, 2);
        EXPECT_EQ(solved.count, 1);
        ASSERT_TRUE(solved.first);
        // Lines come in the order of the pairs and run from first dot to second in single steps.
        // Their lengths together must equal the number of cells, 25 for a 5 x 5 grid.
        size_t covered = 0;
        for (size_t k = 0; k < solved.first->size(); ++k) {
            const auto& line = (*solved.first)[k];
            EXPECT_GE(line.size(), 3u);
            EXPECT_EQ(line.front(), p->pairs[k].first);
            EXPECT_EQ(line.back(), p->pairs[k].second);
            for (size_t j = 1; j < line.size(); ++j)
                EXPECT_EQ(Distance(line[j - 1], line[j]), 1);
            covered += line.size();
        }
        EXPECT_EQ(covered, size_t(p->rows * p->columns));
    }
    EXPECT_FALSE(LayoutPuzzle(-1));
    EXPECT_FALSE(LayoutPuzzle(kLayoutCount));
}

} // namespace
} // namespace FlowLines
