// Textures by name. Names are looked up through the search paths; a picture that is missing or cannot
// be decoded gives null, and a missing one is recorded in the miss log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture for a file, loading it on first use.
    Texture2D* addImage(const std::string& path);
    // Decodes on the task pool's worker, so that no frame waits for it, and hands the texture (or null) over on
    // the main thread at a later frame, once fileDecoded has filed it. A second ask while the picture waits or
    // decodes waits for the same decode; a picture already filed is handed over at the next frame. The worker
    // decodes one picture at a time, in the order asked, and only while the pixels decoded and not yet filed are
    // under kAheadBytes: the rest wait their turn by path alone, so that a screen asking for many pictures never
    // holds them all decoded at once while frames file them a slice at a time. `asker`, when given, is what wants
    // the picture, held weakly: a scene change's sweep drops a picture whose every asker is gone, answering null
    // there and then if it is still waiting its turn, and on its arrival, unfiled, if it was with the worker.
    // An ask without an asker lasts till its picture is filed. Every ask is answered once.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> done,
                       std::shared_ptr<const void> asker = nullptr);
    // Files the pictures decoded since, oldest first, until `byteBudget` bytes of pixels are filed (at least one
    // picture), and answers their callers. The director's frame calls it, so a frame takes a bounded slice.
    void fileDecoded(size_t byteBudget = kSliceBytes);
    // Waits for every decode asked for and files them all: for a picture that must show all it will show.
    void finishPending();
    // Decodes a picture asked for asynchronously at once, on the asking thread, though it is still handed over
    // at the next filing: a scripted run sets it, so that pictures reach their atlas pages in the order they were
    // asked for and every run draws the same pixels, whatever the machine's load.
    void setDecodeAtOnce(bool atOnce) { decodeAtOnce_ = atOnce; }
    // Whether a draw that finds its picture not yet loaded asks for it in the background and shows it once filed
    // (the game, so that no frame waits for a decode), rather than decoding it there and then (tests and
    // scripted runs, whose every frame shows all it has).
    void setDrawsDecodeInBackground(bool inBackground) { drawsDecodeInBackground_ = inBackground; }
    bool drawsDecodeInBackground() const { return drawsDecodeInBackground_; }
    // Decodes a picture asked for in the background from its full path, in place of reading the file: for a test
    // to make a decode fail or throw. Null reads the file again. Each decode reads it as it starts.
    using Decoder = std::function<bool(const std::string& fullPath, Image& into)>;
    void setDecoder(Decoder decoder);
    // Drops the pictures waiting their turn whose every asker is gone, answering each of their asks with null
    // there and then, so that the pictures still wanted are decoded first; those with the worker, or decoded
    // ahead, are let go unfiled as they arrive unless asked for again. For one who lets an asker go within a
    // scene, as the map a page it scrolled past; a scene change's sweep does it too.
    void dropUnwanted();
    // Gives the worker a picture's decode in place of the task pool: for a test to make the hand-over fail, as
    // when out of memory. Null gives it to the task pool again.
    using Worker = std::function<void(std::function<void()> decode)>;
    void setWorker(Worker worker);
    // Pictures asked for asynchronously and not yet filed, those waiting their turn among them.
    size_t getPendingCount() const { return decoding_.size(); }
    // Whether the picture was asked for asynchronously and is not yet filed.
    bool isDecoding(const std::string& path) const;
    // Bytes of pixels decoded and waiting to be filed.
    size_t getDecodedBytes() const;
    static constexpr size_t kSliceBytes = size_t(4) << 20;
    // The worker starts a picture only while less than this is decoded and unfiled: two frames' slices.
    static constexpr size_t kAheadBytes = 2 * kSliceBytes;
    // Blocks this big or bigger, as a picture of 512 x 512, get memory of their own, returned as soon as they are
    // freed.
    static constexpr size_t kOwnMappingBytes = size_t(1) << 20;
    // Files `image` under `key`; an existing texture of that key is returned unchanged.
    Texture2D* addImage(Image* image, const std::string& key);

    // Null, without a miss, when nothing is filed under the key.
    Texture2D* getTextureForKey(const std::string& key) const;
    bool hasTexture(const std::string& key) const { return getTextureForKey(key) != nullptr; }

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    // Every texture, and the pictures asked for whose askers are gone.
    void removeAllTextures();
    // What a scene change does once the old scene is gone: the pictures asked for whose askers are gone, unused
    // sprite frames, unused textures, then the letter pages that no label draws from (see GlyphAtlas::sweep).
    void sweep();
    // What a window leaving the scene does at the end of its frame: the sprite frames (those of held sheets kept)
    // and textures that nothing holds any more, so that a picture alone on its page takes the page with it and the
    // room of the others goes to the next pictures. The pages keep their packing till the scene changes.
    void sweepUnused();

    size_t getTextureCount() const { return textures_.size(); }

    // Pictures loaded from files of at most a quarter of this side each way share pages of this side (see
    // TextureAtlas.h), so that sprites of different files batch; 0 keeps every picture on its own. The renderer lowers
    // it to what it can hold.
    void setAtlasPageSide(int side) { atlasPageSide_ = side; }
    int getAtlasPageSide() const { return atlasPageSide_; }

private:
    TextureCache();
    std::string keyFor(const std::string& path) const;
    // Makes the texture of decoded pixels and files it under `full`.
    Texture2D* file(Image* image, const std::string& path, const std::string& full);

    struct Ask {
        std::function<void(Texture2D*)> done;
        std::weak_ptr<const void> asker;
        bool owned = false;  // an asker was given
    };
    // One picture waiting its turn or being decoded. The worker writes only the pixels and the size, and hands
    // it over through the inbox; who waits for it stays on the main thread.
    struct Decode {
        std::string path, full;
        std::vector<Ask> waiting;
        bool swept = false;  // a sweep found no asker left while the worker had it: filed only if asked again
        bool ok = false;
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        std::shared_ptr<Decode> nextDecoded;  // decoded after it and not yet filed: the inbox's, under its lock
    };
    struct Inbox;  // shared with the worker, so that a task finishing as the process ends finds it
    // Hands the worker the next picture waiting, if its turn has come.
    void startNext();
    static bool wanted(const Decode& decode);
    static void answer(const Decode& decode, Texture2D* texture);
    std::unordered_map<std::string, std::shared_ptr<Decode>> decoding_;  // by full path
    std::shared_ptr<Inbox> inbox_;

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    int atlasPageSide_ = 4096;
    bool decodeAtOnce_ = false;
    bool drawsDecodeInBackground_ = false;
};

}  // namespace engine
