// The four conversion options, as the options dialog and the settings file hold them.
#pragma once

#include "core/conversion_options.h"

#include <cstdint>
#include <string>

namespace didirade {

/// Check-box states: 0 off, 1 on, 2 greyed. Only 1 counts as on, wherever an option is used.
struct OptionSettings
{
    std::int16_t ConvertUniform = 0;
    std::int16_t CutUniform = 0;
    std::int16_t ExeTextEditor = 0;
    std::u16string TextEditor;
};

constexpr bool IsOn(std::int16_t option)
{
    return option == 1;
}

/// The UNIFORM rules that the options switch on, as the engine takes them.
constexpr ConversionOptions ConversionOptionsOf(const OptionSettings &options)
{
    return {IsOn(options.ConvertUniform), IsOn(options.CutUniform)};
}

} // namespace didirade
