// The colours the game's panels share, so that a button means the same thing on every card: green
// to take, orange to watch an advertisement, red to close.
#pragma once
#include <glm/glm.hpp>

namespace palette {

inline constexpr glm::vec2 centre{0.5f, 0.5f};   // anchor and pivot of a centred widget
inline constexpr glm::vec4 white{1, 1, 1, 1};
inline constexpr glm::vec4 cream{1, 0.97f, 0.9f, 1};
inline constexpr glm::vec4 ink{0.15f, 0.15f, 0.2f, 1};
inline constexpr glm::vec4 softInk{0.35f, 0.35f, 0.4f, 1};
inline constexpr glm::vec4 grey{0.55f, 0.55f, 0.6f, 1};
inline constexpr glm::vec4 orange{0.95f, 0.55f, 0.15f, 1};
inline constexpr glm::vec4 green{0.3f, 0.72f, 0.35f, 1};
inline constexpr glm::vec4 closeRed{0.9f, 0.3f, 0.3f, 1};

}  // namespace palette
