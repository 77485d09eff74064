#pragma once
// The analysis types of a text comparison, by the integer the settings store holds for
// each (Option/AnalyzeType 0..4). Each names how the matcher walks the unpaired lines
// of file 1 and picks their partners in file 2.

namespace vel {

enum class AnalysisType {
    Fine,     // a line pairs with its best candidate when it is that candidate's best too
    TopDown,  // in file order, each line takes the next unused line with its hash
    BottomUp, // the same from the last line up
    Fine2,    // Fine; lines unique in both files pair at once, and a candidate that
              // prefers another line pairs that line with its own best
    Fine3,    // Fine; the choices are followed back and forth until two lines agree
};

// The type a stored integer stands for; a value outside 0..4 (loading clamps it, so only
// a record set by hand holds one) is Fine, the default.
constexpr AnalysisType AnalysisTypeOf(int stored) {
    return stored >= 1 && stored <= 4 ? static_cast<AnalysisType>(stored) : AnalysisType::Fine;
}

} // namespace vel
