#pragma once

namespace bb {

/// The title shown in the window and in summaries.
const char* gameTitle();

} // namespace bb
