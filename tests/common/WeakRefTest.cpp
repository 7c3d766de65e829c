/*
 * Checks that a weak reference turns empty when its QObject target is destroyed, while one to a
 * plain object keeps returning the pointer it was given.
 */
#include "common/WeakRef.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class Listener
{
public:
    virtual ~Listener() = default;
};

class ObjectListener : public QObject, public Listener
{
};

TEST(WeakRef, ForgetsAQObjectThatHasGoneAndTrustsAPlainOne)
{
    auto object = std::make_unique<ObjectListener>();
    Listener plain;
    const WeakRef<Listener> toObject(object.get());
    const WeakRef<Listener> toPlain(&plain);
    EXPECT_EQ(toObject.get(), object.get());
    EXPECT_EQ(toObject.object(), object.get());
    EXPECT_EQ(toPlain.get(), &plain);
    EXPECT_EQ(toPlain.object(), nullptr);

    // Saved before the reset empties the owner; afterwards the address is only compared, never
    // followed.
    const Listener *gone = object.get();
    object.reset();
    EXPECT_FALSE(toObject);
    EXPECT_EQ(toObject.get(), nullptr);
    // Still found by identity, so that it can be removed from a list.
    EXPECT_TRUE(toObject.refersTo(gone));
    EXPECT_TRUE(toPlain);
    EXPECT_FALSE(WeakRef<Listener>());
}

} // namespace
