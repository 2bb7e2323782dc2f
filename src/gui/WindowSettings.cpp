/*
 * Keeps one settings object, made on the first call and shared by reference.
 */
#include "WindowSettings.h"

namespace zolen {

RunSettings &windowSettings()
{
    static RunSettings settings;
    return settings;
}

} // namespace zolen
