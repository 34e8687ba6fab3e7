#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/DataAsset.h"

namespace engine {

struct TemplateData;

// Loads data assets and templates by path below AssetDatabase::Root(), cached by path until
// Clear() (or a new root). A failed load returns nullptr and logs one error naming the file
// and the JSON path inside it; failures are not cached, and every one is reported to
// DataErrors (the game stops on broken data).
class Assets {
public:
    // The file's type must be T or derive from it.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::string error;
        std::shared_ptr<DataAsset> base = LoadUntyped(path, error);
        if (!base) {
            LogError(error);
            return nullptr;
        }
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(base);
        if (!typed) LogError(WrongTypeMessage(path, *base, typeid(T)));
        return typed;
    }

    // Without logging: on failure nullptr and `error` holds the complete line.
    static std::shared_ptr<DataAsset> LoadUntyped(std::string_view path, std::string& error);
    static std::shared_ptr<const TemplateData> LoadTemplate(std::string_view path, std::string& error);

    static void Clear();
    static size_t CachedAssetCount();
    static size_t CachedTemplateCount();

    static std::string WrongTypeMessage(std::string_view path, const DataAsset& asset, const std::type_info& wanted);

private:
    static std::shared_ptr<DataAsset> Read(std::string_view path, std::string& error);
    static void LogError(const std::string& line);
};

// Reads and parses on worker threads, while it lives, the files a document names ({"template":
// path}, as an instance or a field, and {"asset": path}) and the files those name in turn, where
// they are not cached yet; the caller goes on at once. Nothing is cached or reported by it: a
// load that asks for such a file takes the parsed document (waiting only if a reader has that
// file in hand, reading it itself if nobody started on it), then checks and reports it exactly
// as it would have. The scope's end stops and joins the readers; whatever nobody asked for is
// dropped with it. A scope made while another runs (a load during a load, the build of a queued
// scene whose read-ahead began when it was parsed) shares the running one's.
class ParsedAhead {
public:
    explicit ParsedAhead(const nlohmann::json& document);
    ~ParsedAhead();
    ParsedAhead(const ParsedAhead&) = delete;
    ParsedAhead& operator=(const ParsedAhead&) = delete;

    // Blocks until every file named so far, and every file those name, is read (a test's way to
    // know which files a load will be handed as read ahead).
    void Settle();

    class Readers;

private:
    std::unique_ptr<Readers> readers_;
};

// A data file's text parsed: the one read ahead if there is one, else read and parsed now. False
// with the reason (the file's or the parser's) otherwise.
bool ReadJsonFile(std::string_view path, nlohmann::json& out, std::string& why);

}  // namespace engine
