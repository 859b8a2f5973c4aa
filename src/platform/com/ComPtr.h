#pragma once
// A counted reference to an interface object: holds one reference while it points at the
// object and releases it exactly once.
#include <concepts>
#include <cstddef>
#include <utility>

#include "platform/com/Unknown.h"

namespace platform {

template <class T>
class ComPtr {
public:
    using InterfaceType = T;

    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    // Adds a reference: the caller keeps its own.
    ComPtr(T* object) noexcept : object_(object) { AddRefHeld(); }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    ComPtr(const ComPtr<U>& other) noexcept : ComPtr(static_cast<T*>(other.Get()))
    {
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    ComPtr(ComPtr<U>&& other) noexcept : object_(other.Detach())
    {
    }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) noexcept { return Assign(other.object_); }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComPtr& operator=(T* object) noexcept { return Assign(object); }
    ComPtr& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    // Releases the object held, if any.
    void Reset() noexcept
    {
        if (T* old = std::exchange(object_, nullptr)) {
            old->Release();
        }
    }

    // Takes over a reference the caller owns (no AddRef); the object held before is released.
    void Attach(T* object) noexcept
    {
        Reset();
        object_ = object;
    }

    // Hands the reference to the caller (no Release); the pointer is empty afterwards.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(object_, nullptr); }

    // For out-arguments that deliver a reference: the object held before is released.
    T** ReleaseAndGetAddressOf() noexcept
    {
        Reset();
        return &object_;
    }

    // A new reference for an out-argument; E_POINTER for a null target.
    HRESULT CopyTo(T** target) const noexcept
    {
        if (target == nullptr) {
            return E_POINTER;
        }
        *target = object_;
        AddRefHeld();
        return S_OK;
    }

    // Asks the held object for another interface. An empty pointer gives E_POINTER; on
    // failure `target` is emptied.
    template <ComInterface U>
    HRESULT QueryInterface(ComPtr<U>& target) const noexcept
    {
        if (object_ == nullptr) {
            target.Reset();
            return E_POINTER;
        }
        void* raw = nullptr;
        const HRESULT result = object_->QueryInterface(IidOf<U>(), &raw);
        target.Attach(SUCCEEDED(result) ? static_cast<U*>(raw) : nullptr);
        return result;
    }

    friend bool operator==(const ComPtr& left, const ComPtr& right) noexcept { return left.object_ == right.object_; }
    friend bool operator==(const ComPtr& left, const T* right) noexcept { return left.object_ == right; }
    friend bool operator==(const ComPtr& left, std::nullptr_t) noexcept { return left.object_ == nullptr; }

private:
    void AddRefHeld() const noexcept
    {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }

    ComPtr& Assign(T* object) noexcept
    {
        if (object != object_) {
            // The new reference first: `object` may only be kept alive by the one released.
            if (object != nullptr) {
                object->AddRef();
            }
            T* old = std::exchange(object_, object);
            if (old != nullptr) {
                old->Release();
            }
        }
        return *this;
    }

    T* object_ = nullptr;
};

} // namespace platform
