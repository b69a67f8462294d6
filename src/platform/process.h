#pragma once
// What the process was given: its own path, the environment and the
// command-line arguments, in DOS form.
#include <string>

namespace tarvex {

// Full DOS path of the program file; empty where the system gives none.
std::string programPath();

// The value of the variable `name` (looked up upper-cased), at most 255
// characters; empty when it is not set. A host path in it is given in DOS
// form.
std::string environmentValue(const std::string& name);

// The number of arguments after the program name.
int argumentCount();

// Argument n (1..argumentCount()), at most 255 characters; 0 gives the
// program path. The words are split at every character of code 32 or
// less; a host path is given in DOS form.
std::string argument(int n);

// Takes argument 1 away, the others moving up one: an option that the run
// has taken.
void dropFirstArgument();

// Argument n (1..argumentCount()) as it was typed: a host path stays as
// it is. At most 255 characters.
std::string argumentAsTyped(int n);

}  // namespace tarvex
