#pragma once
// The two stages of a load whose decoding costs about as much as the rest: one thread
// reads and decodes stretches of the file, the loading thread cuts each into lines
// meanwhile. The stretches go over in two slots, in file order, so that the lines are
// those of the two stages run one after the other.

#include <functional>

namespace vel {

enum class PipelineStep {
    More,  // a slot was filled (produce) or taken (consume); go on
    End,   // produce: nothing more to fill
    Error, // produce: the reading failed
};

// Fills slot 0 or 1, on the decoding thread: More when it did, End or Error when it
// filled nothing and nothing follows.
using PipelineProduce = std::function<PipelineStep(int slot)>;
// Takes the slot filled before, on the calling thread: false to stop the load there.
using PipelineConsume = std::function<bool(int slot)>;

// Runs produce and consume until one of them ends: End when every slot was taken,
// Error when produce failed, More when consume stopped. With `threaded` false (a
// small file), or when no thread can be started, the stages alternate on the calling
// thread. An exception of either stage ends both and is thrown here.
PipelineStep RunDecodePipeline(const PipelineProduce& produce, const PipelineConsume& consume,
                               bool threaded);

} // namespace vel
