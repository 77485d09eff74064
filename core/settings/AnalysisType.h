#pragma once
// The analysis types of a text comparison, by the integer the settings store holds for
// each (Option/AnalyzeType 0..4). Each names how the matcher walks the unpaired lines
// of file 1 and picks their partners in file 2.

namespace vel {

enum class AnalysisType {
    Fine,     // both ways: a line pairs with the best candidate that picks it back
    TopDown,  // in file order, each line takes the next unused line of its hash
    BottomUp, // the same from the last line up
    Fine2,    // Fine, unique lines paired at once, a refusal answered by its partner
    Fine3,    // Fine, the choices followed back and forth until they agree
};

inline constexpr AnalysisType kAnalysisTypes[] = {AnalysisType::Fine, AnalysisType::TopDown,
                                                  AnalysisType::BottomUp, AnalysisType::Fine2,
                                                  AnalysisType::Fine3};

// The type a stored integer stands for; a value outside 0..4 (loading clamps it, so only
// a record set by hand holds one) is Fine, the default.
constexpr AnalysisType AnalysisTypeOf(int stored) {
    return stored >= 1 && stored <= 4 ? static_cast<AnalysisType>(stored) : AnalysisType::Fine;
}
// The integer the settings store holds for `type`.
constexpr int StoredAnalysisType(AnalysisType type) {
    return static_cast<int>(type);
}

} // namespace vel
