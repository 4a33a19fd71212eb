object MainForm: TMainForm
  Left = 200
  Top = 120
  Width = 480
  Height = 360
  Caption = 'Sample Project'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  PixelsPerInch = 96
  TextHeight = 13
  object TaskListBox: TListBox
    Left = 8
    Top = 8
    Width = 456
    Height = 233
    ItemHeight = 13
    TabOrder = 0
    OnClick = TaskListBoxClick
  end
  object BottomPanel: TPanel
    Left = 0
    Top = 248
    Width = 472
    Height = 65
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 1
    object TitleEdit: TEdit
      Left = 8
      Top = 8
      Width = 281
      Height = 21
      TabOrder = 0
    end
    object PriorityCombo: TComboBox
      Left = 296
      Top = 8
      Width = 89
      Height = 21
      Style = csDropDownList
      ItemHeight = 13
      TabOrder = 1
    end
    object AddButton: TButton
      Left = 392
      Top = 6
      Width = 73
      Height = 25
      Caption = '&Add'
      Default = True
      TabOrder = 2
      OnClick = AddButtonClick
    end
    object DoneButton: TButton
      Left = 8
      Top = 36
      Width = 73
      Height = 25
      Caption = '&Done'
      Enabled = False
      TabOrder = 3
      OnClick = DoneButtonClick
    end
    object DeleteButton: TButton
      Left = 88
      Top = 36
      Width = 73
      Height = 25
      Caption = 'De&lete'
      Enabled = False
      TabOrder = 4
      OnClick = DeleteButtonClick
    end
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 313
    Width = 472
    Height = 19
    Panels = <>
    SimplePanel = True
  end
end
