#pragma once
// The block and add-on templates the tower builder fetches by name, in two folders: "Parts/"
// and the edgy tower's "EdgyParts/" (the same objects, bevelled, with dark edges). Names: the
// block types ("BaseBlock", "Metal", "DeathMetal", "Crate", "TargetBlock", "Checkpoint",
// "Glass", "Blocker") and the add-ons ("CoinMoving", "Coin", "Wheel", "OvalWheel", "RingMoving",
// "Ring"). They are made from the level templates, which must be registered first.
namespace bb {

class Resources;

void registerPartTemplates(Resources& resources);

} // namespace bb
