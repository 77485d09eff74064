#include "core/ChangeNavigation.h"

#include <algorithm>

namespace vel {

int NextChangeTopRow(const RowDiffers& differs, int t, int n) {
    if (n <= 0)
        return -1;
    t = std::clamp(t, 0, n - 1);
    const int a = t == n - 1 ? t : t + 1;
    bool inside = differs(a);
    for (int r = a + 1; r < n; ++r) {
        if (inside) {
            inside = differs(r);
        } else if (differs(r)) {
            return r - 1;
        }
    }
    return -1;
}

int PrevChangeTopRow(const RowDiffers& differs, int t, int n) {
    if (n <= 0 || t <= 0)
        return -1;
    t = std::min(t, n - 1);
    const int k = t >= n - 1 ? 1 : 0;
    if (t - k < 0)
        return -1;
    bool inside = differs(t - k);
    for (int r = t - 1 - k; r >= 0; --r) {
        if (inside) {
            if (!differs(r))
                return r;
        } else if (differs(r)) {
            inside = true;
        }
    }
    return inside ? 0 : -1;
}

} // namespace vel
