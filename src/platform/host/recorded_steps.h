#pragma once
// Inside the platform layer: the record of the steps of a run that an
// abnormal end takes back (run_undo.h), as every platform keeps it. Each
// platform says how one of its steps is taken back and how the messages
// reach standard error.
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

    void setFailureNote(const std::string& note) { failureNotes_.push_back(note); }

    // Makes room for one more step before it is taken, so that recording
    // it afterwards allocates nothing and cannot fail.
    void reserve() {
        steps_.reserve(steps_.size() + 1);
        noteOfStep_.reserve(steps_.size() + 1);
    }

    void record(Step&& step) noexcept {
        steps_.push_back(std::move(step));
        noteOfStep_.push_back(failureNotes_.size());
    }

    // What the run has printed is written out first: if that fails, the
    // run is not complete, and the failure stop that follows takes it back.
    // Returns true when the run is complete.
    bool commit() {
        flushText(console());
        if (pendingIoFailure().number != 0) return false;
        steps_.clear();
        noteOfStep_.clear();
        return true;
    }

    std::vector<Step>& steps() { return steps_; }

    // Takes the steps back, newest first, with `takeBack(step)` (0, or the
    // system's error), and then writes the restored message with
    // `writeLine(message)`. The first step that cannot be taken back ends
    // the undo: the steps before it stand, and `writeFailure(note, step,
    // error)` says so instead. Only the first call acts, and one without
    // steps says nothing. Allocates nothing.
    template <typename TakeBack, typename WriteLine, typename WriteFailure>
    void undo(TakeBack takeBack, WriteLine writeLine, WriteFailure writeFailure) {
        if (done_) return;
        done_ = true;
        if (steps_.empty()) return;
        for (std::size_t index = steps_.size(); index-- > 0;) {
            const auto error = takeBack(steps_[index]);
            if (error != 0) {
                writeFailure(failureNoteOf(index), steps_[index], error);
                return;
            }
        }
        if (!restoredMessage_.empty()) writeLine(restoredMessage_);
    }

private:
    const std::string& failureNoteOf(std::size_t index) const {
        const std::size_t note = noteOfStep_[index];
        return note == 0 ? noFailureNote_ : failureNotes_[note - 1];
    }

    std::vector<Step> steps_;
    std::vector<std::size_t> noteOfStep_;  // 1 + the index of the step's note, 0 for none
    std::vector<std::string> failureNotes_;
    std::string restoredMessage_;
    std::string noFailureNote_ = " * Run stopped, and it could not be taken back";
    bool done_ = false;
};

}  // namespace tarvex
