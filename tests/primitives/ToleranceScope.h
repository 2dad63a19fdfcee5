#pragma once
// Sets colorTolerance for one scope and puts the previous value back on every path.
#include "primitives/TemplateSearch.h"

class ToleranceScope {
public:
    explicit ToleranceScope(int value) : saved_(colorTolerance) { colorTolerance = value; }
    ~ToleranceScope() { colorTolerance = saved_; }
    ToleranceScope(const ToleranceScope&) = delete;
    ToleranceScope& operator=(const ToleranceScope&) = delete;

private:
    int saved_;
};
