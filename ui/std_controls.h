// Standard windowed controls: check box, radio button, bitmap button, combo box, progress bar,
// notebook with pages, list box and the directory list box. The Windows backend shows them as
// the system's own controls; the user's actions come back through the User* calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class TButtonControl : public TWinControl {
  public:
    using TWinControl::TWinControl;
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    // A click by the user (mouse or keyboard).
    virtual void UserClick() { Click(); }

  private:
    std::wstring caption_;
};

// Setting Checked to a new value clicks the box, as the user's click does.
class TCheckBox : public TButtonControl {
  public:
    TCheckBox(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TCheckBox"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void UserClick() override { SetChecked(!checked_); }

  private:
    bool checked_ = false;
};

// Checking a radio button unchecks the others of its parent and clicks it.
class TRadioButton : public TButtonControl {
  public:
    TRadioButton(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TRadioButton"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void UserClick() override { SetChecked(true); }

  private:
    bool checked_ = false;
};

class TBitBtn : public TButtonControl {
  public:
    TBitBtn(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TBitBtn"; }
    bool Default() const { return default_; }
    void SetDefault(bool on);
    void UserClick() override {
        if (Enabled() && Visible()) Click();
    }

  private:
    bool default_ = false;
};

// A list of texts with one selected index (-1: none).
class TListControl : public TWinControl {
  public:
    using TWinControl::TWinControl;
    const std::vector<std::wstring>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void AddItem(const std::wstring& text);
    void ClearItems();
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // A change that increases whenever the items change (backends refill their lists).
    unsigned ItemsVersion() const { return itemsVersion_; }

  protected:
    void SetItems(std::vector<std::wstring> items);

  private:
    std::vector<std::wstring> items_;
    int itemIndex_ = -1;
    unsigned itemsVersion_ = 0;
};

class TComboBox : public TListControl {
  public:
    TComboBox(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TComboBox"; }
    std::wstring Text() const;
    // The user picked an entry: the index changes, then OnChange runs.
    void UserSelect(int index);
    TNotifyEvent OnChange;
};

class TListBox : public TListControl {
  public:
    TListBox(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TListBox"; }
};

// Lists a folder the way the framework's directory list box does: the drive, every folder on
// the way down, the folder itself, then its subfolders sorted by name. ItemPath gives the
// full path of an entry (without a trailing backslash except at the drive).
class TDirectoryListBox : public TListControl {
  public:
    TDirectoryListBox(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TDirectoryListBox"; }
    const std::wstring& Directory() const { return directory_; }
    void SetDirectory(const std::wstring& path);
    std::wstring ItemPath(int index) const;

  private:
    std::wstring directory_;
    std::vector<std::wstring> paths_;
};

class TProgressBar : public TWinControl {
  public:
    TProgressBar(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TProgressBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    int Step() const { return step_; }
    bool Smooth() const { return smooth_; }
    void SetRange(int min, int max);
    void SetPosition(int position);
    void SetStep(int step) { step_ = step; }
    void SetSmooth(bool on);
    void StepIt() { SetPosition(position_ + step_ > max_ ? min_ : position_ + step_); }

  private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
    bool smooth_ = false;
};

class TNotebook;

// One page of a notebook: a container that shows only while it is the notebook's page.
class TPage : public TWinControl {
  public:
    TPage(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TPage"; }
    bool HasOwnWindow() const override { return false; }
};

class TNotebook : public TWinControl {
  public:
    TNotebook(TComponent& owner, std::wstring name, const std::vector<std::wstring>& pages);
    ~TNotebook() override;
    std::wstring ClassName() const override { return L"TNotebook"; }
    bool HasOwnWindow() const override { return false; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TPage& Page(int index) { return *pages_.at(static_cast<std::size_t>(index)); }
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);
    void SetBounds(int left, int top, int width, int height) override;

  private:
    std::vector<std::unique_ptr<TPage>> pages_;
    int pageIndex_ = 0;
};

}  // namespace ui
