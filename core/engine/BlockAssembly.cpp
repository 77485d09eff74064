#include "core/engine/BlockAssembly.h"

#include "core/engine/Prefetch.h"
#include "core/engine/StayingRuns.h"

namespace vel {
namespace {

class Assembler {
public:
    Assembler(RangeList& runs1, RangeList& runs2, bool checkMove)
        : runs1_(runs1), runs2_(runs2), checkMove_(checkMove), staying_(StayingRuns(runs1, runs2)) {
        // Every block consumes a run at least.
        blocks_.reserve(runs1.size() + runs2.size());
    }

    RangeList run();

private:
    bool step();
    void emit(int r1, int r2, int kind);
    LineRange& one(int i) { return runs1_[static_cast<std::size_t>(i)]; }
    LineRange& two(int i) { return runs2_[static_cast<std::size_t>(i)]; }
    bool consumed1(int i) { return one(i).kind == kRangeConsumed; }
    bool consumed2(int i) { return two(i).kind == kRangeConsumed; }
    void crossing();
    bool firstRunMoves(int e);
    void unpair(int r1, int r2);

    RangeList& runs1_;
    RangeList& runs2_;
    bool checkMove_;
    std::vector<char> staying_; // per run of file 1: its pair stays in place
    int p1_ = 0, p2_ = 0;
    RangeList blocks_;
};

void Assembler::emit(int r1, int r2, int kind) {
    LineRange block;
    const LineRange* shown = BlockFile(kind) == 0 ? &one(r1) : &two(r2);
    block.first = shown->first;
    block.last = shown->last;
    block.kind = kind;
    block.firstLineNo1 = r1 == kNoLine ? 0 : LineList::lineNo(one(r1).first);
    block.firstLineNo2 = r2 == kNoLine ? 0 : LineList::lineNo(two(r2).first);
    blocks_.push_back(block);
    if (kind == kRangePaired || kind == kRangeOnly1 || kind == kRangeMoved1)
        one(r1).kind = kRangeConsumed;
    if (kind == kRangePaired || kind == kRangeOnly2 || kind == kRangeMoved2)
        two(r2).kind = kRangeConsumed;
}

// Without moved-line detection two crossing runs stop being partners: each becomes a
// run of its own file only.
void Assembler::unpair(int r1, int r2) {
    one(r1).kind = kRangeOnly1;
    one(r1).partnerRange = kNoLine;
    two(r2).kind = kRangeOnly2;
    two(r2).partnerRange = kNoLine;
}

// Of two crossing pairs, the one outside the chain of runs that stay in place is the
// moved one. Deciding by the two lengths alone, as a walk that sees only these two
// runs must, moves the wrong run whenever a block jumps over runs as short as its
// own: every one of them would be reported as moved. Only when neither pair is in
// the chain do the lengths decide: the shorter run moves, the file-2 run on a tie.
// (Both pairs cannot be in it: they cross.) For two runs alone the chain holds the
// longer one, or on a tie the earlier in file 1, which gives the same answer.
bool Assembler::firstRunMoves(int e) {
    if (staying_[static_cast<std::size_t>(e)])
        return true;
    if (staying_[static_cast<std::size_t>(p1_)])
        return false;
    return one(p1_).lineCount() < two(p2_).lineCount();
}

// The partners p1 and p2 are out of step: one of the two runs moved.
void Assembler::crossing() {
    int d = one(p1_).partnerRange, e = two(p2_).partnerRange;
    if (firstRunMoves(e)) {
        if (checkMove_) {
            emit(p1_, d, kRangeMoved1);
        } else {
            unpair(p1_, d);
            emit(p1_, kNoLine, kRangeOnly1);
        }
        ++p1_;
        return;
    }
    if (checkMove_) {
        emit(e, p2_, kRangeMoved2);
    } else {
        unpair(e, p2_);
        emit(kNoLine, p2_, kRangeOnly2);
    }
    ++p2_;
}

// One step of the walk; false when both lists are exhausted.
bool Assembler::step() {
    const int n1 = static_cast<int>(runs1_.size()), n2 = static_cast<int>(runs2_.size());
    if (p1_ >= n1) {
        if (p2_ >= n2)
            return false;
        int e = two(p2_).partnerRange;
        emit(e, p2_, e != kNoLine ? kRangeMoved2 : kRangeOnly2);
        ++p2_;
        return true;
    }
    if (p2_ >= n2) {
        int d = one(p1_).partnerRange;
        emit(p1_, d, d != kNoLine ? kRangeMoved1 : kRangeOnly1);
        ++p1_;
        return true;
    }
    int d = one(p1_).partnerRange, e = two(p2_).partnerRange;
    if (one(p1_).kind == kRangeOnly1) {
        emit(p1_, kNoLine, kRangeOnly1);
        ++p1_;
    } else if (d == kNoLine) {
        ++p1_;
    } else if (consumed2(d)) {
        emit(p1_, d, kRangeMoved1);
        ++p1_;
    } else if (e == kNoLine) {
        emit(kNoLine, p2_, two(p2_).kind);
        ++p2_;
    } else if (consumed1(e)) {
        emit(e, p2_, kRangeMoved2);
        ++p2_;
    } else if (d == p2_) {
        emit(p1_, p2_, kRangePaired);
        ++p1_;
        ++p2_;
    } else {
        crossing();
    }
    return true;
}

// Runs ahead of the walk in each list whose partner run is fetched before the walk
// reads it: where many short runs moved, each partner lies far from the one before.
constexpr int kPartnerAhead = 16;

// The partner run of runs[i], or null. (The caller prefetches it: GCC drops a prefetch
// within a helper that has no other effect.)
const LineRange* PartnerRun(const RangeList& runs, const RangeList& partners, int i) {
    if (i >= static_cast<int>(runs.size()))
        return nullptr;
    const int partner = runs[static_cast<std::size_t>(i)].partnerRange;
    return partner == kNoLine ? nullptr : &partners[static_cast<std::size_t>(partner)];
}

RangeList Assembler::run() {
    do {
        if (const LineRange* ahead = PartnerRun(runs1_, runs2_, p1_ + kPartnerAhead))
            PrefetchRecord(ahead);
        if (const LineRange* ahead = PartnerRun(runs2_, runs1_, p2_ + kPartnerAhead))
            PrefetchRecord(ahead);
    } while (step());
    if (!checkMove_)
        TidyBlocks(blocks_);
    return std::move(blocks_);
}

bool IsOneSided(int kind) {
    return kind == kRangeOnly1 || kind == kRangeOnly2;
}

} // namespace

RangeList AssembleBlocks(RangeList& runs1, RangeList& runs2, bool checkMove) {
    return Assembler(runs1, runs2, checkMove).run();
}

void TidyBlocks(RangeList& blocks) {
    RangeList kept;
    kept.reserve(blocks.size());
    for (const LineRange& b : blocks) {
        if (IsOneSided(b.kind) && !kept.empty()) {
            LineRange& last = kept.back();
            if (last.kind == b.kind) {
                last.last = b.last;
                continue;
            }
            if (IsOneSided(last.kind) && kept.size() >= 2) {
                LineRange& before = kept[kept.size() - 2];
                if (before.kind == b.kind) {
                    before.last = b.last;
                    continue;
                }
            }
        }
        kept.push_back(b);
    }
    blocks.swap(kept);
}

} // namespace vel
