#include "core/folders/DirPairing.h"

#include "core/text/CodePage.h"

#include <algorithm>
#include <unordered_map>

namespace vel {

std::string FolderKey(const std::string& name) {
    const CodePage& cp = InternalCodePage();
    std::string key = name;
    if (cp.id() == CodePageId::Utf8) {
        // No UTF-8 sequence holds a byte below 0x80.
        LowerAsciiInPlace(&key[0], key.size());
        return key;
    }
    const char* begin = key.data();
    const char* end = begin + key.size();
    for (const char* p = begin; p < end;) {
        int len = cp.charLength(p, end);
        if (len == 1 && *p >= 'A' && *p <= 'Z')
            key[std::size_t(p - begin)] = char(*p + 32);
        p += len;
    }
    return key;
}

unsigned FolderKeyBucket(const std::string& key) {
    std::uint32_t h = 0;
    for (char c : key)
        h = 33u * h + std::uint32_t(std::int32_t(static_cast<signed char>(c)));
    return h % 17u;
}

std::vector<int> PairFolderNames(const std::vector<const std::string*>& left,
                                 const std::vector<const std::string*>& right) {
    std::unordered_map<std::string, std::vector<int>> byKey;
    byKey.reserve(right.size());
    for (std::size_t r = 0; r < right.size(); ++r)
        byKey[FolderKey(*right[r])].push_back(int(r));

    std::vector<int> partner(left.size(), -1);
    std::vector<char> taken(right.size(), 0);
    std::vector<const std::vector<int>*> candidates(left.size(), nullptr);
    for (std::size_t l = 0; l < left.size(); ++l) {
        auto it = byKey.find(FolderKey(*left[l]));
        if (it == byKey.end())
            continue;
        candidates[l] = &it->second;
        for (int r : it->second) {
            if (!taken[std::size_t(r)] && *right[std::size_t(r)] == *left[l]) {
                partner[l] = r;
                taken[std::size_t(r)] = 1;
                break;
            }
        }
    }
    for (std::size_t l = 0; l < left.size(); ++l) {
        if (partner[l] >= 0 || !candidates[l])
            continue;
        for (int r : *candidates[l]) {
            if (!taken[std::size_t(r)]) {
                partner[l] = r;
                taken[std::size_t(r)] = 1;
                break;
            }
        }
    }
    return partner;
}

std::vector<int> FolderMapWalkOrder(const std::vector<const std::string*>& right) {
    std::vector<unsigned> bucket(right.size());
    std::vector<int> order(right.size());
    for (std::size_t r = 0; r < right.size(); ++r) {
        bucket[r] = FolderKeyBucket(FolderKey(*right[r]));
        order[r] = int(r);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (bucket[std::size_t(a)] != bucket[std::size_t(b)])
            return bucket[std::size_t(a)] < bucket[std::size_t(b)];
        return a > b;
    });
    return order;
}

} // namespace vel
