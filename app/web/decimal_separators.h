#pragma once

// The decimal separators of the languages that the browsers format alike,
// known without asking the browser: the first Intl.NumberFormat of a page
// loads the browser's locale data, the costliest step of the page's start.

#include <optional>
#include <string_view>

namespace kalkuron {

// The separator that the browsers' Intl.NumberFormat writes for the language
// tag, when the tag is a bare language or a language and a region, and the
// browsers agree on it; nothing for any other tag, which only Intl can answer
// (one with a script, a variant or extensions, or a language one browser
// lacks data for and takes from the browser's own language instead).
std::optional<std::string_view> KnownDecimalSeparator(std::string_view languageTag);

}  // namespace kalkuron
