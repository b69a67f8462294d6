#pragma once
// Inside the platform layer: the record of the steps of a run that an
// abnormal end takes back (run_undo.h). What every host keeps alike (the
// messages, which note each step has, whether the run is complete) is
// UndoRecord, which the portable layer works on (run_undo.cpp); each host
// keeps its own steps in a RecordedSteps of its step type, and says how one
// of them is taken back and how the messages reach standard error.
#include <string>
#include <utility>
#include <vector>

namespace tarvex {

class UndoRecord {
public:
    void setRestoredMessage(const std::string& message) { restoredMessage_ = message; }

    void setFailureNote(const std::string& note) { failureNotes_.push_back(note); }

    // The run is complete: nothing will be taken back.
    void commit() { committed_ = true; }

    bool committed() const { return committed_; }

protected:
    void reserveNoteOfStep(std::size_t stepCount) { noteOfStep_.reserve(stepCount); }

    void noteStepRecorded() noexcept { noteOfStep_.push_back(failureNotes_.size()); }

    // True for the first undo of a run that is not complete; only that one acts.
    bool beginUndo() {
        if (undone_ || committed_) return false;
        undone_ = true;
        return true;
    }

    const std::string& restoredMessage() const { return restoredMessage_; }

    const std::string& failureNoteOf(std::size_t step) const {
        const std::size_t note = noteOfStep_[step];
        return note == 0 ? noFailureNote_ : failureNotes_[note - 1];
    }

private:
    std::vector<std::size_t> noteOfStep_;  // 1 + the index of the step's note, 0 for none
    std::vector<std::string> failureNotes_;
    std::string restoredMessage_;
    std::string noFailureNote_ = " * Run stopped, and it could not be taken back";
    bool committed_ = false;
    bool undone_ = false;
};

template <typename Step>
class RecordedSteps : public UndoRecord {
public:
    // Makes room for one more step before it is taken, so that recording
    // it afterwards allocates nothing and cannot fail.
    void reserve() {
        steps_.reserve(steps_.size() + 1);
        reserveNoteOfStep(steps_.size() + 1);
    }

    void record(Step&& step) noexcept {
        steps_.push_back(std::move(step));
        noteStepRecorded();
    }

    std::vector<Step>& steps() { return steps_; }

    // Takes the steps back, newest first, with `takeBack(step)` (0, or the
    // system's error), and then writes the restored message with
    // `writeLine(message)`. The first step that cannot be taken back ends
    // the undo: the steps before it stand, and `writeFailure(note, step,
    // error)` says so instead. Only the first call acts, one after the run
    // is complete does nothing, and one without steps says nothing.
    // Allocates nothing.
    template <typename TakeBack, typename WriteLine, typename WriteFailure>
    void undo(TakeBack takeBack, WriteLine writeLine, WriteFailure writeFailure) {
        if (!beginUndo() || steps_.empty()) return;
        for (std::size_t index = steps_.size(); index-- > 0;) {
            const auto error = takeBack(steps_[index]);
            if (error != 0) {
                writeFailure(failureNoteOf(index), steps_[index], error);
                return;
            }
        }
        if (!restoredMessage().empty()) writeLine(restoredMessage());
    }

private:
    std::vector<Step> steps_;
};

namespace host {

// The host's undo record, in its state record.
UndoRecord& undoRecord();

}  // namespace host

}  // namespace tarvex
