// The attribute dictionary that an owner attaches to a control for its own
// use; the control never reads it. Nothing is created on first use.
#pragma once

#include "common/values/Dictionary.h"

#include <optional>

class DictionaryInterface
{
public:
    virtual ~DictionaryInterface() = default;
    virtual std::optional<Dictionary> dictionary() const { return mDictionary; }
    virtual void setDictionary(const std::optional<Dictionary> &dictionary) { mDictionary = dictionary; }

private:
    std::optional<Dictionary> mDictionary;
};
