#pragma once
// A process-wide function that a test may put another in place of, where the
// real one would reach outside the test (the loudspeaker, say): a test seam.
#include <utility>

template <typename Function>
class ReplaceableFunction {
public:
    explicit constexpr ReplaceableFunction(Function standard) : standard_(standard), current_(standard) {}

    template <typename... Arguments>
    void operator()(Arguments&&... arguments) const
    {
        current_(std::forward<Arguments>(arguments)...);
    }
    // Returns the function in place until now; NULL puts the standard one back.
    Function Replace(Function replacement)
    {
        const Function previous = current_;
        current_ = replacement ? replacement : standard_;
        return previous;
    }

private:
    Function standard_;
    Function current_;
};
