#pragma once
// Inside the platform layer: the record of the steps of a run that an
// abnormal end takes back (run_undo.h), as every platform keeps it. Each
// platform says how one of its steps is taken back and how the restored
// message reaches standard error.
#include <string>
#include <utility>
#include <vector>

#include "platform/io_result.h"
#include "platform/text_file.h"

namespace tarvex {

template <typename Step>
class RecordedSteps {
public:
    void setRestoredMessage(const std::string& message) { restoredMessage_ = message; }

    // Makes room for one more step before it is taken, so that recording
    // it afterwards allocates nothing and cannot fail.
    void reserve() { steps_.reserve(steps_.size() + 1); }

    void record(Step&& step) noexcept { steps_.push_back(std::move(step)); }

    // What the run has printed is written out first: if that fails, the
    // run is not complete, and the failure stop that follows takes it back.
    void commit() {
        flushText(console());
        if (pendingIoFailure().number != 0) return;
        steps_.clear();
    }

    std::vector<Step>& steps() { return steps_; }

    // Takes the steps back, newest first, with `takeBack(step)`, and then
    // writes the restored message with `writeLine(message)`; only the first
    // call acts, and one without steps says nothing. Allocates nothing.
    template <typename TakeBack, typename WriteLine>
    void undo(TakeBack takeBack, WriteLine writeLine) {
        if (done_) return;
        done_ = true;
        if (steps_.empty()) return;
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) takeBack(*step);
        if (!restoredMessage_.empty()) writeLine(restoredMessage_);
    }

private:
    std::vector<Step> steps_;
    std::string restoredMessage_;
    bool done_ = false;
};

}  // namespace tarvex
