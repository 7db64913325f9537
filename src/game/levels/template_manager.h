#pragma once
// The object template cache of a gameplay scene: templates found by name in the folder of the
// player's cohort ("Parts", or "EdgyParts" for the edgy tower) and kept once found.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace bb {

class TemplateManager : public Behaviour {
public:
    /// The most recently created manager.
    static Ref<TemplateManager> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Cached by blocksFolder + "/" + name; a miss is not cached, so a later call tries again.
    const Template* getTemplate(const std::string& name);
    /// The template at that resource path, uncached; null when there is none.
    virtual const Template* LoadTemplate(const std::string& path);
    void preloadTemplates(const std::vector<std::string>& names);
    /// Removes the entries whose folder-qualified keys are given.
    void unloadTemplates(const std::vector<std::string>& keys);
    void clearCache();

    /// "EdgyParts" for the edgy tower's cohort, else "Parts".
    static std::string folderFor(const std::optional<std::string>& cohort);

    std::map<std::string, const Template*> templates;
    std::string blocksFolder = "Parts";
};

} // namespace bb
