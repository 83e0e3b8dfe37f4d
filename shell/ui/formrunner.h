#pragma once
/// How the main window's panels run a presenter rule.

#include <functional>

namespace plx {

class FormRunner {
  public:
    virtual ~FormRunner() = default;
    /// Takes the widgets' texts into the form, runs the rule, then mirrors the form into the
    /// widgets (moving the focus where the rule put it).
    virtual void run(const std::function<void()>& rule) = 0;
    /// True while a rule runs: focus changes are then the program's, not the designer's.
    virtual bool busy() const = 0;
};

}  // namespace plx
