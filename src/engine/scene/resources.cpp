/*
 * Keeps templates and data in sorted maps, replacing an entry when its path is added again.
 */
#include "engine/scene/resources.h"

namespace bb {

void Resources::addTemplate(std::string path, Template t) {
    // Takes the last path segment: "Parts/Metal" gives "Metal". Without a slash, npos + 1 wraps to
    // 0 and the whole path is used.
    if (t.name.empty()) t.name = path.substr(path.rfind('/') + 1);
    templates_[std::move(path)] = std::move(t);
}

const Template* Resources::findTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

void Resources::addData(std::string path, std::any d) { data_[std::move(path)] = std::move(d); }

const std::any* Resources::findData(std::string_view path) const {
    auto it = data_.find(path);
    return it == data_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::templatesIn(std::string_view folder) const {
    // The slash keeps "Parts" from matching "PartsOld/Metal"; sorting makes the matches one
    // contiguous run.
    std::string prefix = std::string(folder) + "/";
    std::vector<std::string> out;
    for (auto it = templates_.lower_bound(prefix); it != templates_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

void Resources::clear() {
    templates_.clear();
    data_.clear();
}

} // namespace bb
