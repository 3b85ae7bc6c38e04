#pragma once

#include <functional>
#include <utility>
#include <vector>

// Keeps reusable instances of T (floating tips, click effects) so that short-lived UI objects
// are not made and destroyed each time. Instances come back last-in first-out. The pool never
// limits how many instances exist and never destroys one.
template <class T>
class SimpleObjectPool {
public:
    SimpleObjectPool(std::function<T()> factoryMethod, std::function<void(T)> resetMethod = nullptr, int initCount = 0)
        : mFactoryMethod(std::move(factoryMethod)), mResetMethod(std::move(resetMethod)) {
        for (int i = 0; i < initCount; ++i) mCacheStack.push_back(mFactoryMethod());
    }

    // The most recently returned instance, or a new one when none is cached.
    T Allocate() {
        if (mCacheStack.empty()) return mFactoryMethod();
        T instance = std::move(mCacheStack.back());
        mCacheStack.pop_back();
        return instance;
    }

    // Runs the reset action on `obj` (if any) and caches it. Returning an instance twice caches it
    // twice; callers return each instance once.
    bool Recycle(T obj) {
        if (mResetMethod) mResetMethod(obj);
        mCacheStack.push_back(std::move(obj));
        return true;
    }

    int CurCount() const { return static_cast<int>(mCacheStack.size()); }

private:
    std::vector<T> mCacheStack;
    std::function<T()> mFactoryMethod;
    std::function<void(T)> mResetMethod;
};
