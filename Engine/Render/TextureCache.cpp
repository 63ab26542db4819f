#include "Engine/Render/TextureCache.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>

#include "Engine/Base/Log.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TexturePixels.h"

namespace engine {

struct TextureCache::Inbox {
    std::mutex mutex;
    std::condition_variable arrived;
    // Decoded and not yet filed, oldest first, linked through the pictures themselves: putting one in takes no
    // memory, so that a decode out of memory is still filed as failed.
    std::shared_ptr<Decode> firstDecoded;
    Decode* lastDecoded = nullptr;
    size_t decodedBytes = 0;  // the pixels of those decoded
    // Asked for and not yet given to the worker, in the order asked.
    std::deque<std::shared_ptr<Decode>> waiting;
    // Taken for the worker, which could not be given it: first in line again.
    std::shared_ptr<Decode> notTaken;
    bool working = false;  // a picture is with the worker
    Decoder decoder;       // null: the file is read
    Worker worker;         // null: the task pool

    void putDecoded(const std::shared_ptr<Decode>& decode) noexcept {
        if (lastDecoded) {
            lastDecoded->nextDecoded = decode;
        } else {
            firstDecoded = decode;
        }
        lastDecoded = decode.get();
        decodedBytes += decode->pixels.size();
    }
    std::shared_ptr<Decode> takeDecoded() noexcept {
        std::shared_ptr<Decode> decode = std::move(firstDecoded);
        if (!decode) return nullptr;
        firstDecoded = std::move(decode->nextDecoded);
        if (!firstDecoded) lastDecoded = nullptr;
        decodedBytes -= decode->pixels.size();
        return decode;
    }
    // Under the lock: the next picture waiting, when the worker has none and what it decoded ahead is under the
    // bound.
    std::shared_ptr<Decode> takeNext() noexcept {
        if (working || decodedBytes >= kAheadBytes) return nullptr;
        std::shared_ptr<Decode> next = std::move(notTaken);
        if (!next) {
            if (waiting.empty()) return nullptr;
            next = std::move(waiting.front());
            waiting.pop_front();
        }
        working = true;
        return next;
    }
    // However the decode ends, its picture goes in the inbox and, when it was the worker's, the worker goes on to the
    // next one: a picture lost there would never be answered, and a worker left marked busy would decode no other.
    struct HandOver {
        const std::shared_ptr<Inbox>& inbox;
        const std::shared_ptr<Decode>& decode;
        bool worker;
        ~HandOver() {
            std::shared_ptr<Decode> next;
            {
                std::lock_guard lock(inbox->mutex);
                inbox->putDecoded(decode);
                if (worker) {
                    inbox->working = false;
                    next = inbox->takeNext();
                }
                inbox->arrived.notify_all();
            }
            if (next) giveWorker(inbox, std::move(next));
        }
    };
    // Decodes `decode` on the calling thread and puts it in the inbox; `worker` when it stands for the worker's
    // picture. Once that is in, it starts the next one itself, so that it need not wait for a frame to file. A
    // decode that throws, as one out of memory, files its picture as one that cannot be decoded, so that the
    // pictures after it still get their turn.
    static void decodeInto(const std::shared_ptr<Inbox>& inbox, const std::shared_ptr<Decode>& decode, bool worker) {
        const HandOver handOver{inbox, decode, worker};
        try {
            Decoder decoder;
            {
                std::lock_guard lock(inbox->mutex);
                decoder = inbox->decoder;
            }
            Image pixels;
            // Either says why when it cannot.
            if (decoder ? decoder(decode->full, pixels) : pixels.initWithFile(decode->full)) {
                decode->ok = true;
                decode->width = pixels.getWidth();
                decode->height = pixels.getHeight();
                decode->pixels = std::move(pixels.getData());
            }
        } catch (const std::exception& error) {
            failed(*decode, error.what());
        } catch (...) {
            failed(*decode, "unknown error");
        }
    }
    static void failed(Decode& decode, const char* why) noexcept {
        decode.ok = false;
        std::vector<uint8_t>().swap(decode.pixels);
        try {
            warn("[TextureCache] cannot decode %s: %s", decode.full.c_str(), why);
        } catch (...) {  // a warning that cannot be written loses only itself
        }
    }
    // A picture the worker cannot be given, as when out of memory, is first in line again: the next filing, or a
    // wait for every picture, hands it over.
    static void giveWorker(const std::shared_ptr<Inbox>& inbox, std::shared_ptr<Decode> decode) noexcept {
        try {
            Worker worker;
            {
                std::lock_guard lock(inbox->mutex);
                worker = inbox->worker;
            }
            std::function<void()> task = [inbox, decode] { decodeInto(inbox, decode, true); };
            if (worker) {
                worker(std::move(task));
            } else {
                TaskPool::getInstance().enqueue(std::move(task));
            }
        } catch (...) {
            std::lock_guard lock(inbox->mutex);
            inbox->working = false;
            inbox->notTaken = std::move(decode);
            inbox->arrived.notify_all();
        }
    }
};

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : inbox_(std::make_shared<Inbox>()) {
#ifdef __GLIBC__
    // Blocks of a megabyte or more, pictures, their slots on a page and page copies among them, are mapped each on
    // its own, so that one freed goes back to the system at once. Left in the heap, they stay resident under the
    // smaller blocks that live on after them: the drawn road's heap held 40 MB it had no use for. A block mapped
    // afresh pays a fault for every page as it is first written, but the pictures are decoded and let go by workers,
    // so a drag's frames pay little of it. The heap's free top is kept up to twice that size rather than handed back
    // whenever a block below it goes; the sweep hands back the rest between scenes.
    mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, int(2 * kOwnMappingBytes));
#endif
}

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* found = getTextureForKey(path)) return found;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        MissLog::record("texture", path);
        return nullptr;
    }
    auto* image = new Image();
    if (!image->initWithFile(full)) {  // says why when it cannot
        image->release();
        return nullptr;
    }
    return file(image, path, full);
}

Texture2D* TextureCache::file(Image* image, const std::string& path, const std::string& full) {
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();  // the texture holds it alone, so that its pixels can go
    texture->setPath(path);
    texturepixels::markFromFile(texture, full);
    // A picture on a shared page is drawn from the page's copy. Only pictures of a quarter of the page's side or
    // less each way share one: a screen-sized picture (a map page, a backdrop) filed while the map is dragged
    // would otherwise grow a page, drawing its whole copy again, in that frame.
    const int shared = atlasPageSide_ / 4;
    if (texture->getPixelsWide() <= shared && texture->getPixelsHigh() <= shared &&
        AtlasPage::placeTexture(texture, atlasPageSide_))
        texturepixels::letGo(*texture);
    textures_[full] = texture;
    return texture;
}

void TextureCache::setDecoder(Decoder decoder) {
    std::lock_guard lock(inbox_->mutex);
    inbox_->decoder = std::move(decoder);
}

void TextureCache::setWorker(Worker worker) {
    std::lock_guard lock(inbox_->mutex);
    inbox_->worker = std::move(worker);
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> done,
                                 std::shared_ptr<const void> asker) {
    const auto answerLater = [&done](Texture2D* texture) {
        MainQueue::post([texture = RefPtr<Texture2D>(texture), done = std::move(done)] {
            if (done) done(texture.get());
        });
    };
    if (path.empty()) return answerLater(nullptr);
    if (Texture2D* found = getTextureForKey(path)) return answerLater(found);
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        MissLog::record("texture", path);
        return answerLater(nullptr);
    }
    Ask ask{std::move(done), asker, asker != nullptr};
    if (auto asked = decoding_.find(full); asked != decoding_.end()) {
        asked->second->waiting.push_back(std::move(ask));
        return;
    }
    // An ask that throws, as out of memory, leaves nothing of itself behind that would never be answered.
    auto decode = std::make_shared<Decode>();
    decode->path = path;
    decode->full = full;
    decode->waiting.push_back(std::move(ask));
    decoding_.emplace(full, decode);
    if (decodeAtOnce_) return Inbox::decodeInto(inbox_, decode, false);
    try {
        std::lock_guard lock(inbox_->mutex);
        inbox_->waiting.push_back(decode);
    } catch (...) {
        decoding_.erase(full);
        throw;
    }
    startNext();
}

void TextureCache::startNext() {
    std::shared_ptr<Decode> next;
    {
        std::lock_guard lock(inbox_->mutex);
        next = inbox_->takeNext();
    }
    if (next) Inbox::giveWorker(inbox_, std::move(next));
}

size_t TextureCache::getDecodedBytes() const {
    std::lock_guard lock(inbox_->mutex);
    return inbox_->decodedBytes;
}

void TextureCache::fileDecoded(size_t byteBudget) {
    size_t filed = 0;
    while (filed == 0 || filed < byteBudget) {
        std::shared_ptr<Decode> decode;
        {
            std::lock_guard lock(inbox_->mutex);
            decode = inbox_->takeDecoded();
        }
        if (!decode) break;
        auto entry = decoding_.find(decode->full);
        if (entry == decoding_.end() || entry->second != decode) continue;
        decoding_.erase(entry);
        RefPtr<Texture2D> texture = getTextureForKey(decode->full);  // added at once meanwhile
        if (!texture && decode->ok && (!decode->swept || wanted(*decode))) {
            auto* image = new Image();
            image->initWithRawData(std::move(decode->pixels), decode->width, decode->height);
            texture = file(image, decode->path, decode->full);
            filed += size_t(decode->width) * size_t(decode->height) * 4;
        }
        // The pixels of a picture not filed, swept or added at once meanwhile, go as a filed picture's do.
        texturepixels::release(std::move(decode->pixels));
        filed = std::max<size_t>(filed, 1);
        answer(*decode, texture.get());
    }
    // What was filed makes room for the next ones.
    startNext();
}

bool TextureCache::wanted(const Decode& decode) {
    return std::any_of(decode.waiting.begin(), decode.waiting.end(),
                       [](const Ask& ask) { return !ask.owned || !ask.asker.expired(); });
}

void TextureCache::answer(const Decode& decode, Texture2D* texture) {
    for (const Ask& ask : decode.waiting) {
        if (ask.done) ask.done(texture);
    }
}

void TextureCache::dropUnwanted() {
    std::vector<std::shared_ptr<Decode>> dropped;
    {
        std::lock_guard lock(inbox_->mutex);
        auto& queue = inbox_->waiting;
        const auto kept = std::stable_partition(queue.begin(), queue.end(),
                                                [](const std::shared_ptr<Decode>& decode) { return wanted(*decode); });
        std::move(kept, queue.end(), std::back_inserter(dropped));
        queue.erase(kept, queue.end());
        if (inbox_->notTaken && !wanted(*inbox_->notTaken)) dropped.push_back(std::move(inbox_->notTaken));
    }
    for (const auto& decode : dropped) decoding_.erase(decode->full);
    // The worker's picture, and those decoded ahead, are let go as they are filed, unless asked for again.
    for (auto& [full, decode] : decoding_) {
        if (!wanted(*decode)) decode->swept = true;
    }
    // Answered once the queue is whole again, so that an answer may ask anew.
    for (const auto& decode : dropped) answer(*decode, nullptr);
}

bool TextureCache::isDecoding(const std::string& path) const {
    return !decoding_.empty() && decoding_.count(keyFor(path)) > 0;
}

void TextureCache::finishPending() {
    while (!decoding_.empty()) {
        std::shared_ptr<Decode> stalled;
        {
            std::unique_lock lock(inbox_->mutex);
            inbox_->arrived.wait(lock, [this] { return inbox_->firstDecoded || !inbox_->working; });
            // Nothing decoded and the worker idle: it could not be given the next picture, and this thread decodes
            // it in its place.
            if (!inbox_->firstDecoded) stalled = inbox_->takeNext();
        }
        if (stalled) Inbox::decodeInto(inbox_, stalled, true);
        fileDecoded(SIZE_MAX);
    }
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    if (Texture2D* found = getTextureForKey(key)) return found;
    Texture2D* texture = Texture2D::createWithImage(image);
    texture->setPath(key);
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    dropUnwanted();
    textures_.clear();
}

void TextureCache::sweep() {
    // What the old scene asked for and did not get is not filed in the next one's frames, growing its pages.
    dropUnwanted();
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    removeUnusedTextures();
    GlyphAtlas::getInstance().sweep();
    // The pictures that stay may sit high on a page that the ones just gone had grown.
    AtlasPage::repackLivePages();
#ifdef __GLIBC__
    // What the old scene freed goes back to the system. The allocator keeps freed blocks for reuse, and the
    // pixels of pictures a few MB each, freed between blocks still in use, would otherwise keep their pages
    // resident from one scene to the next.
    malloc_trim(0);
#endif
}

void TextureCache::sweepUnused() {
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames(true);
    removeUnusedTextures();
}

}  // namespace engine
