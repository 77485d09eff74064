#pragma once
// The walks of the matcher, one per analysis type: each visits the unpaired lines of a
// range of file 1, finds their partners in file 2 through the two files' hash maps (by
// the scorer, or by the order of equal lines) and grows every new pair into a run of
// equal lines both ways. The walks own the maps, built afresh for each call.

#include "core/Side.h"
#include "core/engine/CandidateScorer.h"
#include "core/engine/ClassWindows.h"
#include "core/engine/CompareOptions.h"
#include "core/engine/KeptByKey.h"
#include "core/engine/LineRanges.h"
#include "core/engine/MatcherRounds.h"
#include "core/engine/PairedNearby.h"
#include "core/engine/ScoreTypes.h"
#include "core/jobs/JobContext.h"

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

namespace vel {

// What a matching run polls while it walks: the flag that aborts it and the probe
// called once per line walked (either may be null); and the most threads its binary
// analysis may keep busy at once (0: as many as the machine runs), and the memory free
// for what it matches at once (0: not known, no bound). The pairs are the same for any
// count and any memory.
struct MatchControl {
    const std::atomic<bool>* abort = nullptr;
    MatchProbe probe = nullptr;
    unsigned threads = 0;
    std::uint64_t memory = 0;
};

template <typename List> class MatcherWalks {
public:
    // The control's abort flag is polled, and its probe called, once per line walked.
    MatcherWalks(List& list1, List& list2, const CompareOptions& o, CandidateScorer<List>& scorer,
                 const MatchControl& control);

    // Walks range A of file 1 against range B of file 2 with the analysis type in force;
    // `round`, when not null, is a whole-file round of the driver: the maps and the walk
    // then take only the lines it lists. `wholeFile`: the walk is one of the driver's
    // whole-file rounds (the first one too, which lists no lines), whose choices in large
    // groups are kept for the rounds after it. True when any new pair was made.
    bool run(const LineRange& a, const LineRange& b, MatcherRounds<List>* round,
             bool wholeFile = false);
    // Pairs line a with line b and grows the pairing forward and then backward.
    bool extendMatch(const LineRange& ra, int a, const LineRange& rb, int b);
    // Off: every choice is searched afresh, a Fine-3 chain runs all its steps and
    // Fine-2 looks up every byte (tests compare the two); the pairs are the same either way.
    void setKeepChoices(bool keep) { keepChoices_ = keep; }
    // Of each file's lines, those paired within the context depth + 1 of it, counted
    // from the first walk of Fine on (not ready before, under the other types, nor in
    // binary analysis).
    const PerSide<PairedNearby>& pairedNearby() const { return near_; }
    bool abortRequested() const {
        return control_.abort && control_.abort->load(std::memory_order_relaxed);
    }

private:
    using Map = MatchMap<List>;
    using Entry = LineHashMap::Entry;
    // Lines of a walk from which it looks all of them up at once, in hash order: below
    // it the maps' lookups stay in the cache anyway.
    static constexpr std::size_t kBatchFrom = 4096;
    // Steps of a Fine-3 chain before it is given up: a chain of choices that has not
    // settled by then is a cycle among equally good lines, which more steps would not
    // break.
    static constexpr int kFine3Rounds = 32;
    // The lines a walk visits, in its order: those of a range, or the listed ones.
    struct WalkOrder {
        const std::vector<int>* lines; // in file order; null: every line of the range
        int first, count;
        bool bottomUp;
        int slot(int k) const { return bottomUp ? count - 1 - k : k; }
        int operator[](int k) const {
            const int j = slot(k);
            return lines ? (*lines)[static_cast<std::size_t>(j)] : first + j;
        }
    };
    // Choices kept per side, by line modulo their count: a line's place is taken over by
    // another's, never read for it.
    static constexpr std::size_t kKeptChoices = 4096;
    struct Kept {
        std::uint32_t walk = 0;
        int x = kNoLine, result = kNoLine, around = 0;
        int refused = kNoLine; // where result is none: the candidate refused, if any
    };
    // A choice in a large group of a whole-file round, kept for the rounds after it, by
    // line x (see keptAcross in the .cpp); around < 0: none kept.
    struct KeptAcross {
        int result = kNoLine, refused = kNoLine;
        int around = -1;
        std::uint32_t walk = 0; // the walk that searched it
    };
    // Groups from which whole-file rounds keep their choices from round to round: below
    // it a search costs about what checking a kept one does.
    static constexpr int kKeepAcrossFrom = 64;
    // Bytes from which each side of a byte range builds its map on a thread of its own,
    // beside the other's: below it a thread costs more than the build saves.
    static constexpr int kMapThreadFrom = 1 << 16;
    // The most threads each of the two maps of a large byte range is built on.
    static constexpr unsigned kMostMapThreads = 4;
    void buildMaps(const LineRange& a, const LineRange& b);
    bool pair(int a, int b);
    // Lines a..a + count - 1 and b..b + count - 1 have just been paired.
    void pairedRuns(int a, int b, int count);
    // Lines of file `side` paired within the context depth + 1 of `line`.
    int pairedAround(Side side, int line) const;
    // The kept choice for x when it stands, else the scorer's, then kept.
    int keptAcross(Side side, const Entry& entry, int x, int around);
    // Choices for lines whose neighbourhoods read alike: kept by the classes of the lines
    // around x (see alikeKey), those of the whole-file rounds from round to round, the
    // others within their walk; at most kMostAlike of each.
    static constexpr std::size_t kMostAlike = std::size_t{1} << 16;
    // Whether x (a line of file `side`) is far enough from its file's ends that every line
    // the scores read around it is there, so that it has an alike key: the classes of the
    // lines within depth of x.
    bool hasAlikeKey(Side side, int x) const;
    // Choices kept by alike key, each in its place in `choices`; a memo of one walk (see
    // KeepByKey) is emptied once it holds kMostAlike.
    struct AlikeMemo {
        ClassWindows places;
        std::vector<KeptAcross> choices;
        bool ofOneWalk = false;
    };
    // The kept choice for x's key in `memo`, or null; its place is kept by line (x's key
    // never changes, a memo's places only while it is not emptied), so that a line asked
    // for again reads it without looking its key up.
    KeptAcross* alikeOf(Side side, AlikeMemo& memo, int x);
    // Keeps k for x's key, which `memo` does not hold.
    void keepAlike(Side side, AlikeMemo& memo, int x, const KeptAcross& k);
    int keptAlike(Side side, const Entry& entry, int x);
    // Whether a kept choice still stands: its result, or the candidate it refused, is
    // still a candidate (see keptAcross).
    bool stands(Side side, const KeptAcross& k) const;
    KeptAcross search(Side side, const Entry& entry, int x, int around);
    // Whether `line` of file `side`, a candidate of walk `walk`, is one of the walk in hand.
    bool candidate(Side side, int line, std::uint32_t walk) const;
    // The scorer's choice for line x of the other file among the candidates of `entry`
    // (lines of file `side`), kept while it stands (see the .cpp).
    int choice(Side side, const Entry& entry, int x);
    void mark(int a, int b);
    // The frame of every matching pass: hands each unpaired line p of range A of file 1
    // (from the last one up when bottomUp) with its entries in both hash maps to
    // step(p, ea, eb), and stops early on abort. True when any step returned true. A
    // walk that looks its lines up at once calls ahead(order, k) before its k-th step.
    // quick(p), when it returns true, has done p's step without the lookups (the step
    // would have returned false). A step does nothing for a line of no entry in range B's
    // map: a byte walk does not call it then.
    template <typename Step, typename Ahead, typename Quick>
    bool walk(const LineRange& ra, bool bottomUp, Step step, Ahead ahead, Quick quick);
    template <typename Step, typename Ahead>
    bool walk(const LineRange& ra, bool bottomUp, Step step, Ahead ahead) {
        return walk(ra, bottomUp, step, ahead, [](int) { return false; });
    }
    template <typename Step> bool walk(const LineRange& ra, bool bottomUp, Step step) {
        return walk(ra, bottomUp, step, [](const WalkOrder&, int) {});
    }
    bool walkFine(const LineRange& ra, const LineRange& rb);
    bool walkInOrder(const LineRange& ra, const LineRange& rb, bool bottomUp);
    void prefetchInOrder(const LineRange& ra, const WalkOrder& order, int k) const;
    // The bytes ahead of a byte walk's step whose finds are hinted (see hintFinds).
    static constexpr int kHintFindsAhead = 3;
    void hintFinds(const WalkOrder& order, int k);
    // Bytes of file 1 whose hash a whole-file round's map of file 2 lacked (see lacking).
    bool lacking(int p) const;
    void markLacking(int p);
    std::vector<std::uint64_t> lacking_; // a bit a byte of file 1; made on first use
    int hintedAt_ = -2;                  // the step of the walk in hand that hinted last
    bool walkFine2(const LineRange& ra, const LineRange& rb);
    // Fine-2's pair of byte p with the one byte of its hash in range B when p is the
    // one of its hash in range A, found by the marks of the maps (ByteRecord::alone)
    // where the lookups would be dear: true when it paired them so.
    bool pairAlone(int p, const LineRange& rb);
    bool walkFine3(const LineRange& ra, const LineRange& rb);
    bool aborted(long& walked) const;

    PerSide<List*> lists_;
    const CompareOptions& o_;
    CandidateScorer<List>& scorer_;
    const MatchControl control_;
    PerSide<Map> maps_;
    // Of a large walk: the entries of each line of its range (by line - first), those of
    // the lines in the maps written afresh by each walk, the others never read; kept
    // from walk to walk, at the size of the largest range.
    PerSide<std::vector<Entry>> entries_;
    MatcherRounds<List>* round_ = nullptr; // the whole-file round of the walk in hand
    int walkSlot_ = -1;       // in such a round: the line in hand's place in its first list
    std::uint32_t walks_ = 0; // walks begun: a choice is kept within its walk
    PerSide<std::vector<Kept>> kept_;
    PerSide<PairedNearby> near_;
    // Of the whole-file rounds, by line x of the other file; made on first use.
    PerSide<std::vector<KeptAcross>> across_;
    // By alikeKey: of the whole-file rounds, and of the other walks (each within itself).
    PerSide<AlikeMemo> alike_, alikeInWalk_;
    // By line x of the other file, made on first use: 0 none known, p + 1 place p in
    // alike_, -(p + 1) place p in alikeInWalk_.
    PerSide<std::vector<std::int32_t>> alikeAt_;
    MemoTally alikeTally_;
    bool wholeFile_ = false; // the walk in hand is a whole-file round
    bool keepChoices_ = true;
    int refused_ = kNoLine; // of the last choice: the candidate refused where it is none
};

} // namespace vel
