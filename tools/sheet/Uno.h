#pragma once

#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

// The office headers leave their string types in namespace rtl.
using rtl::OString;
using rtl::OUString;

// Text between the protocol (UTF-8) and the office (UTF-16).
inline OUString toOUString(std::string_view text) {
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

inline std::string toUtf8(const OUString& text) {
    const OString bytes = OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<size_t>(bytes.getLength()));
}

#include <com/sun/star/uno/Sequence.hxx>

#include <initializer_list>

// A Sequence from a list (the office headers offer that constructor only
// to the office itself).
template <typename T> css::uno::Sequence<T> sequenceOf(std::initializer_list<T> items) {
    css::uno::Sequence<T> out(static_cast<sal_Int32>(items.size()));
    T* p = out.getArray();
    for (const T& item : items)
        *p++ = item;
    return out;
}
