// The reference-counted smart pointer that the game's objects are shared
// through. It either owns its object (shared with every copy) or merely links
// to one that someone else owns, and throws instead of dereferencing null.
#pragma once

#include <memory>
#include <stdexcept>

namespace QLN {

class CNullPointerException : public std::logic_error {
public:
    CNullPointerException() : std::logic_error("null CSmartPointer dereferenced") {}
};

class CIndexOutOfBoundsException : public std::out_of_range {
public:
    CIndexOutOfBoundsException() : std::out_of_range("CSmartPointer index out of bounds") {}
};

template <typename T>
class CSmartPointer {
public:
    CSmartPointer() = default;
    CSmartPointer(std::nullptr_t) {}
    // Takes ownership of `object` when `owning`; otherwise only links to it.
    explicit CSmartPointer(T* object, bool owning = true)
        : pointer_(owning ? std::shared_ptr<T>(object) : std::shared_ptr<T>(object, [](T*) {})) {}
    CSmartPointer(std::shared_ptr<T> object) : pointer_(std::move(object)) {}
    template <typename U>
    CSmartPointer(const CSmartPointer<U>& other) : pointer_(other.Shared()) {}

    static CSmartPointer Link(T* object) { return CSmartPointer(object, false); }

    void Add(T* object, bool owning = true) { *this = CSmartPointer(object, owning); }
    void Release() { pointer_.reset(); }

    T* get() const { return pointer_.get(); }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return pointer_ != nullptr; }
    bool isNull() const { return pointer_ == nullptr; }
    const std::shared_ptr<T>& Shared() const { return pointer_; }

    template <typename U>
    CSmartPointer<U> Cast() const { return CSmartPointer<U>(std::dynamic_pointer_cast<U>(pointer_)); }

    friend bool operator==(const CSmartPointer& a, const CSmartPointer& b) { return a.get() == b.get(); }

private:
    T& Checked() const
    {
        if (!pointer_) throw CNullPointerException();
        return *pointer_;
    }

    std::shared_ptr<T> pointer_;
};

} // namespace QLN
