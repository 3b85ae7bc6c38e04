#pragma once

// A chapter manager whose story answers a password box: chapter 2's computer says something when
// the code is right and something else, by the count of failed attempts, when it is wrong.
class IPasswordDialogues {
public:
    virtual ~IPasswordDialogues() = default;

    virtual void PasswordOKDialoge(int number) = 0;
    virtual void PasswordNoDialoge(int number) = 0;
};
