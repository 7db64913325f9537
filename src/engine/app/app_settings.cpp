/*
 * Holds the quality level within the range fixed at construction, warning when a request is out of
 * range.
 */
#include "engine/app/app_settings.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"

namespace bb {

// At least one level keeps the upper bound in setQualityLevel() from falling below 0.
AppSettings::AppSettings(int qualityLevelCount) : qualityLevelCount_(std::max(qualityLevelCount, 1)) {}

void AppSettings::setQualityLevel(int level) {
    int clamped = std::clamp(level, 0, qualityLevelCount_ - 1);
    if (clamped != level)
        logWarning("quality level " + std::to_string(level) + " does not exist; using " +
                   std::to_string(clamped));
    qualityLevel_ = clamped;
}

} // namespace bb
