#pragma once
// Resources by path: templates ("Worlds/ForestWorld", "Parts/Metal") and named data (level packs).
// A missing path yields none; the caller logs it in its own words.
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace bb {

class Resources {
public:
    void addTemplate(std::string path, Template t);
    const Template* findTemplate(std::string_view path) const;
    void addData(std::string path, std::any data);
    const std::any* findData(std::string_view path) const;
    template <class T> const T* data(std::string_view path) const {
        const std::any* a = findData(path);
        return a ? std::any_cast<T>(a) : nullptr;
    }
    /// Template paths under `folder` + "/", sorted.
    std::vector<std::string> templatesIn(std::string_view folder) const;
    void clear();

private:
    std::map<std::string, Template, std::less<>> templates_;
    std::map<std::string, std::any, std::less<>> data_;
};

} // namespace bb
