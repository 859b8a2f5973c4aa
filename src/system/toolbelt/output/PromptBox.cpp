#include "system/toolbelt/output/PromptBox.h"

#include "platform/ui/Prompter.h"

int CPromptBox::Show()
{
    m_result = platform::CurrentPrompter().MessageBox(m_text, m_caption, m_style);
    return m_result;
}
