#include "core/text/MyersDiff.h"

#include <algorithm>

namespace vel {
namespace {

// One step of the script: the symbol of `a` at x is deleted, or the symbol of `b` at y
// is inserted, with the walk standing at (x, y).
struct Edit {
    int x, y;
    bool insert;
};

// Adds the edits, in order, to hunks over the stripped sequences shifted by `offset`.
void AppendHunks(const std::vector<Edit>& forward, int offset, std::vector<DiffHunk>& out) {
    for (const Edit& e : forward) {
        const int x = e.x + offset, y = e.y + offset;
        if (out.empty() || out.back().a1 != x || out.back().b1 != y)
            out.push_back({x, x, y, y});
        if (e.insert)
            ++out.back().b1;
        else
            ++out.back().a1;
    }
}

class Search {
public:
    Search(const std::uint32_t* a, int n, const std::uint32_t* b, int m)
        : a_(a), b_(b), n_(n), m_(m) {}

    // False when the budget ran out before the end was reached.
    bool run(long budget) {
        const int maxD = n_ + m_;
        std::vector<int> v(static_cast<std::size_t>(2 * maxD + 3), 0);
        const int mid = maxD + 1;
        long work = 0;
        for (int d = 0; d <= maxD; ++d) {
            work += 2 * d + 1;
            for (int k = -d; k <= d; k += 2) {
                int x = (k == -d || (k != d && v[mid + k - 1] < v[mid + k + 1]))
                            ? v[mid + k + 1]
                            : v[mid + k - 1] + 1;
                int y = x - k;
                const int start = x;
                while (x < n_ && y < m_ && a_[x] == b_[y]) {
                    ++x;
                    ++y;
                }
                work += x - start;
                v[mid + k] = x;
                if (x >= n_ && y >= m_) {
                    keep(v, mid, d);
                    depth_ = d;
                    return true;
                }
            }
            keep(v, mid, d);
            if (work > budget)
                return false;
        }
        return false;
    }

    // The edits of the script found, first to last.
    std::vector<Edit> edits() const {
        std::vector<Edit> out;
        int x = n_, y = m_;
        for (int d = depth_; d > 0; --d) {
            const int k = x - y;
            const bool down = k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
            const int prevK = down ? k + 1 : k - 1;
            const int prevX = at(d - 1, prevK), prevY = prevX - prevK;
            out.push_back({prevX, prevY, down});
            x = prevX;
            y = prevY;
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

private:
    // The frontier after step d, diagonals -d..d, is kept at trace_[d * d ...].
    void keep(const std::vector<int>& v, int mid, int d) {
        trace_.insert(trace_.end(), v.begin() + mid - d, v.begin() + mid + d + 1);
    }
    int at(int d, int k) const { return trace_[static_cast<std::size_t>(d * d + d + k)]; }

    const std::uint32_t* a_;
    const std::uint32_t* b_;
    int n_, m_;
    int depth_ = 0;
    std::vector<int> trace_;
};

} // namespace

std::vector<DiffHunk> MyersHunks(const std::vector<std::uint32_t>& a,
                                 const std::vector<std::uint32_t>& b, long workBudget) {
    int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    int prefix = 0;
    while (prefix < n && prefix < m && a[prefix] == b[prefix])
        ++prefix;
    while (n > prefix && m > prefix && a[n - 1] == b[m - 1]) {
        --n;
        --m;
    }
    std::vector<DiffHunk> out;
    if (n == prefix && m == prefix)
        return out;
    if (n == prefix || m == prefix) {
        out.push_back({prefix, n, prefix, m});
        return out;
    }
    Search search(a.data() + prefix, n - prefix, b.data() + prefix, m - prefix);
    if (!search.run(workBudget)) {
        out.push_back({prefix, n, prefix, m});
        return out;
    }
    AppendHunks(search.edits(), prefix, out);
    return out;
}

} // namespace vel
