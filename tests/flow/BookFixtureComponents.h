#pragma once

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "flow/BookView.h"
#include "flow/SceneUIManager.h"

// The components of the book fixture (tests/flow/content-book/).

// A tap opens the scene UI's book `Book` (book 1) or `Book2` (book 2), as a chapter script does. It
// follows that book: each page shown and each close is logged ("Book: page 2 shown", "Book:
// closed") and the page it lies open at is written into `status` ("Book at page 2").
class BookFixtureOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    int book = 1;
    engine::Ref<engine::Text> status;

    void Start() override {
        BookView* view = Book();
        if (!view) {
            engine::Log::Error(gameObject().name() + ": the scene UI has no book " + std::to_string(book));
            return;
        }
        const std::string name = view->gameObject().name();
        view->OnPageShown.AddListener(*this, [this, name](int page) {
            engine::Log::Info(name + ": page " + std::to_string(page) + " shown");
            if (status) status->SetText(name + " at page " + std::to_string(page));
        });
        view->OnClosed.AddListener(*this, [name] { engine::Log::Info(name + ": closed"); });
    }

    void OnPointerClick(engine::PointerEventData&) override {
        if (BookView* view = Book()) view->Show();
    }

private:
    BookView* Book() const {
        SceneUIManager& hub = SceneUIManager::Instance();
        return (book == 2 ? hub.Book2 : hub.Book).get();
    }
};

inline void RegisterBookFixtureComponents() {
    engine::ComponentRegistry::Register<BookFixtureOpener>("BookFixtureOpener")
        .Field("book", &BookFixtureOpener::book)
        .Field("status", &BookFixtureOpener::status);
}
